#pragma once

#include "texts/code_pages.h"
#include "texts/utf8.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace q415v {

// Key tables are written as readable text and turned into the single bytes that are typed:
// Cyrillic letters as Windows-1251 codes, the other characters above 127 as Windows-1252
// codes. An em dash marks an empty entry (byte 0).

namespace ansi_row_detail {

inline constexpr char32_t kEmptyEntry = U'\u2014';

// The characters of the tables beyond ASCII, Latin-1 and А to я, by the side that types them.
inline constexpr char32_t kCyrillicSpecials[] = {U'\u0401', U'\u0451', U'\u2116'};
inline constexpr char32_t kLatinSpecials[] = {U'\u20AC', U'\u2018', U'\u2019', U'\u0160',
                                              U'\u0161', U'\u0152', U'\u0153', U'\u0178'};

constexpr bool IsCyrillicTableCharacter(char32_t c) {
    for (const char32_t special : kCyrillicSpecials) {
        if (special == c) {
            return true;
        }
    }
    return c >= U'\u0410' && c <= U'\u044F';
}

constexpr bool IsLatinTableCharacter(char32_t c) {
    for (const char32_t special : kLatinSpecials) {
        if (special == c) {
            return true;
        }
    }
    return c < 0x80 || (c >= 0xA0 && c <= 0xFF);
}

} // namespace ansi_row_detail

// The byte of one character of a key table; a character outside the tables stops the build.
constexpr unsigned char AnsiByte(char32_t c) {
    using namespace ansi_row_detail;
    if (c == kEmptyEntry) {
        return 0;
    }
    if (IsLatinTableCharacter(c)) {
        return static_cast<unsigned char>(CodePageByte(CodePage::windows1252, c));
    }
    if (IsCyrillicTableCharacter(c)) {
        return static_cast<unsigned char>(CodePageByte(CodePage::windows1251, c));
    }
    throw "character without a byte in the key tables";
}

// The character of a typed byte: Windows-1251 on the Cyrillic side, Windows-1252 else, where
// the tables hold that character; the byte's Latin-1 character otherwise.
constexpr char32_t AnsiCharacter(unsigned char byte, bool cyrillic) {
    using namespace ansi_row_detail;
    const char32_t c =
        CodePageCharacter(cyrillic ? CodePage::windows1251 : CodePage::windows1252, byte);
    const bool inTables = cyrillic ? IsCyrillicTableCharacter(c) : IsLatinTableCharacter(c);
    return c != kNoCharacter && inTables ? c : char32_t{byte};
}

// The bytes of a table row given as UTF-8 text of exactly Count characters.
template <std::size_t Count, std::size_t N>
constexpr std::array<unsigned char, Count> AnsiRow(const char8_t (&text)[N]) {
    const std::u8string_view view(text, N - 1);
    std::array<unsigned char, Count> row{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < view.size();) {
        const Utf8Sequence sequence = ReadUtf8Sequence(view, i);
        i += sequence.length;
        if (count == Count) {
            throw "table row too long";
        }
        row[count++] = AnsiByte(sequence.codePoint);
    }
    if (count != Count) {
        throw "table row too short";
    }
    return row;
}

} // namespace q415v
