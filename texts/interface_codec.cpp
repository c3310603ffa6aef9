/*
 * Converts between interface-encoding bytes and UTF-8 one character at a time, through the
 * interface code page's tables.
 */
#include "texts/interface_codec.h"

#include "texts/code_pages.h"
#include "texts/utf8.h"

namespace q415v {

char32_t InterfaceByteToUnicode(unsigned char byte) {
    const char32_t c = CodePageCharacter(CodePage::interface, byte);
    // Byte 0 keeps the page's own answer; every other byte without a character turns into U+FFFD.
    return c == kNoCharacter && byte != 0 ? kReplacementCharacter : c;
}

int UnicodeToInterfaceByte(char32_t codePoint) {
    return CodePageByte(CodePage::interface, codePoint);
}

std::string InterfaceToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        AppendUtf8(out, InterfaceByteToUnicode(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string Utf8ToInterface(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    // Lenient decoding turns broken UTF-8 into U+FFFD, which is kept only if the code page gives
    // it a byte.
    for (const char32_t c : DecodeUtf8Lenient(utf8)) {
        if (const int byte = UnicodeToInterfaceByte(c); byte >= 0) {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

} // namespace q415v
