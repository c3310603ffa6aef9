#pragma once

#include <array>
#include <cstddef>

namespace q415v {

// Key tables are written as readable text and turned into the single bytes that are typed:
// Cyrillic letters as Windows-1251 codes, the other characters above 127 as Windows-1252
// codes. An em dash marks an empty entry (byte 0).

// The byte of one character of a key table; a character outside the tables stops the build.
constexpr unsigned char AnsiByte(char32_t c) {
    struct Special {
        char32_t character;
        unsigned char byte;
    };
    constexpr Special kSpecials[] = {
        {U'\u2014', 0},    {U'\u0401', 0xA8}, {U'\u0451', 0xB8}, {U'\u2116', 0xB9},
        {U'\u20AC', 0x80}, {U'\u2018', 0x91}, {U'\u2019', 0x92}, {U'\u0160', 0x8A},
        {U'\u0161', 0x9A}, {U'\u0152', 0x8C}, {U'\u0153', 0x9C}, {U'\u0178', 0x9F},
    };
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<unsigned char>(c);
    }
    if (c >= 0x410 && c <= 0x44F) {
        return static_cast<unsigned char>(c - 0x410 + 0xC0);
    }
    for (const Special& s : kSpecials) {
        if (s.character == c) {
            return s.byte;
        }
    }
    throw "character without a byte in the key tables";
}

// The character of a typed byte: Windows-1251 on the Cyrillic side, Windows-1252 else.
constexpr char32_t AnsiCharacter(unsigned char byte, bool cyrillic) {
    if (byte < 0x80) {
        return byte;
    }
    if (cyrillic && byte >= 0xC0) {
        return U'\u0410' + (byte - 0xC0);
    }
    // The few characters of the tables outside Latin-1, by their byte.
    constexpr char32_t kCyrillicSpecials[] = {U'\u0401', U'\u0451', U'\u2116'};
    constexpr char32_t kLatinSpecials[] = {U'\u20AC', U'\u2018', U'\u2019', U'\u0160',
                                           U'\u0161', U'\u0152', U'\u0153', U'\u0178'};
    if (cyrillic) {
        for (const char32_t c : kCyrillicSpecials) {
            if (AnsiByte(c) == byte) {
                return c;
            }
        }
    } else {
        for (const char32_t c : kLatinSpecials) {
            if (AnsiByte(c) == byte) {
                return c;
            }
        }
    }
    return byte;
}

// The bytes of a table row given as UTF-8 text of exactly Count characters.
template <std::size_t Count, std::size_t N>
constexpr std::array<unsigned char, Count> AnsiRow(const char8_t (&text)[N]) {
    std::array<unsigned char, Count> row{};
    std::size_t count = 0;
    for (std::size_t i = 0; i + 1 < N;) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length; ++k) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        i += length;
        if (count == Count) {
            throw "table row too long";
        }
        row[count++] = AnsiByte(c);
    }
    if (count != Count) {
        throw "table row too short";
    }
    return row;
}

} // namespace q415v
