#pragma once

#include <string>
#include <string_view>

namespace q415v {

// The 8-bit interface encoding of texts, captions and records: Windows-1251, except that the
// bytes 0x80 to 0x83 stand for Ä, Ö, Ü and ß as on the device.

// Decodes bytes to UTF-8. Bytes without a character (0x98) become U+FFFD.
std::string InterfaceToUtf8(std::string_view bytes);

// Encodes UTF-8 to bytes; characters the encoding lacks are dropped.
std::string Utf8ToInterface(std::string_view utf8);

// The Unicode code point of one byte (U+FFFD for 0x98).
char32_t InterfaceByteToUnicode(unsigned char byte);

// The byte of one code point, or -1 when the encoding has none.
int UnicodeToInterfaceByte(char32_t codePoint);

} // namespace q415v
