#pragma once

#include <array>
#include <cstddef>

namespace q415v {

// The 8-bit code pages of the program, from one table each. constexpr, so the key tables can
// be turned into bytes while the program is built.
enum class CodePage {
    windows1251,
    windows1252,
    // The interface encoding of texts, captions and records: Windows-1251, except that the
    // bytes 0x80 to 0x83 stand for Ä, Ö, Ü and ß as on the device.
    interface,
};

// Where a code page has no character for a byte.
inline constexpr char32_t kNoCharacter = 0;

namespace code_page_detail {

// Windows-1251 for 0x80..0xFF.
inline constexpr std::array<char32_t, 128> kWindows1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0,      0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Windows-1252 for 0x80..0x9F; from 0xA0 up it is Latin-1.
inline constexpr std::array<char32_t, 32> kWindows1252Controls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The device's letters at 0x80..0x83 of the interface encoding.
inline constexpr std::array<char32_t, 4> kDeviceLetters = {0x00C4, 0x00D6, 0x00DC, 0x00DF};

} // namespace code_page_detail

// The character of a byte in a code page, or kNoCharacter (byte 0 is character 0).
constexpr char32_t CodePageCharacter(CodePage page, unsigned char byte) {
    using namespace code_page_detail;
    if (byte < 0x80) {
        return byte;
    }
    if (page == CodePage::windows1252) {
        return byte < 0xA0 ? kWindows1252Controls[byte - 0x80] : char32_t{byte};
    }
    if (page == CodePage::interface && byte < 0x80 + kDeviceLetters.size()) {
        return kDeviceLetters[byte - 0x80];
    }
    return kWindows1251High[byte - 0x80];
}

// The byte of a character in a code page, or -1 when the page has none.
constexpr int CodePageByte(CodePage page, char32_t c) {
    if (c < 0x80) {
        return static_cast<int>(c);
    }
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        if (CodePageCharacter(page, static_cast<unsigned char>(byte)) == c) {
            return byte;
        }
    }
    return -1;
}

// The byte of a character in the Windows code page of its script, as Windows types it:
// letters of the Cyrillic block by Windows-1251, everything else by Windows-1252; -1 when the
// code page has none.
constexpr int WindowsByte(char32_t c) {
    const bool cyrillic = c >= 0x0400 && c <= 0x04FF;
    return CodePageByte(cyrillic ? CodePage::windows1251 : CodePage::windows1252, c);
}

} // namespace q415v
