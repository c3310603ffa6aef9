#pragma once

#include <string>
#include <string_view>

namespace q415v {

// The interface encoding (see CodePage::interface) between bytes and UTF-8.

// Decodes bytes to UTF-8. Bytes without a character (0x98) become U+FFFD.
std::string InterfaceToUtf8(std::string_view bytes);

// Encodes UTF-8 to bytes; characters the encoding lacks are dropped.
std::string Utf8ToInterface(std::string_view utf8);

// The Unicode code point of one byte (U+FFFD for 0x98).
char32_t InterfaceByteToUnicode(unsigned char byte);

// The byte of one code point, or -1 when the encoding has none.
int UnicodeToInterfaceByte(char32_t codePoint);

} // namespace q415v
