#pragma once

#include <optional>

namespace q415v {

// The byte that a typed character has in the Windows code pages the fields were made for:
// ASCII as is, Cyrillic letters their Windows-1251 codes, the other characters of
// Windows-1252 their codes there (ä 228, é 233, Š 138), capital sharp s that of ß. Nothing for
// characters with no byte and for × and ÷: they are no letters, and their codes are those of Ч
// and ч.
std::optional<unsigned char> TypedCharToByte(char32_t u);

} // namespace q415v
