/*
 * Checks DeviceCharFilter, which takes a byte by reference, returns whether the device accepts it
 * on the given keyboard side and, when it does, rewrites the byte into the device's character. The
 * parameterised cases pin single bytes on each side. The last test runs all 256 bytes on both
 * sides, checks that every admitted result lies in the device repertoire, and counts the admitted
 * inputs.
 */
#include "keyboard/device_char_filter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace q415v {
namespace {

using Side = KeyboardSide;

struct FilterCase {
    const char* name;
    Side side;
    unsigned char in;
    bool admitted;
    unsigned char out;
};

// gtest uses this to print a case by its name alone.
std::ostream& operator<<(std::ostream& os, const FilterCase& c) {
    return os << c.name;
}

class DeviceCharFilterCase : public ::testing::TestWithParam<FilterCase> {};

TEST_P(DeviceCharFilterCase, AdmitsAndConverts) {
    const FilterCase& c = GetParam();
    unsigned char byte = c.in;
    ASSERT_EQ(DeviceCharFilter(byte, c.side), c.admitted);
    if (c.admitted) {
        // out is checked only for admitted bytes; for refused ones the byte's value after the call
        // is left unasserted.
        EXPECT_EQ(byte, c.out);
    }
}

constexpr Side L = Side::latin;
constexpr Side C = Side::cyrillic;
constexpr bool kIn = true;
constexpr bool kOut = false;

std::vector<FilterCase> FilterCases() {
    std::vector<FilterCase> cases;
    // Rules that hold on both sides, one case per side.
    const auto both = [&cases](const char* name, unsigned char in, bool admitted,
                               unsigned char out) {
        // Each both() call adds the same case once per side; the instantiation's Latin_ or
        // Cyrillic_ prefix keeps the test names apart.
        cases.push_back({name, L, in, admitted, out});
        cases.push_back({name, C, in, admitted, out});
    };
    both("Backspace", 8, kIn, 8);
    both("UnitSeparator", 31, kIn, 31);
    both("Space", ' ', kIn, ' ');
    both("Digit", '7', kIn, '7');
    both("UpperA", 'A', kIn, 'A');
    both("Backquote", '`', kIn, '`');
    both("BraceOpen", '{', kIn, '{');
    both("Tilde", '~', kIn, '~');
    // Lower case folds to upper case: 'a' (97) becomes 'A' (65).
    both("LowerA", 'a', kIn, 'A');
    both("LowerZ", 'z', kIn, 'Z');
    // Control codes other than 8 and 31 are refused, including Tab, LF and Enter.
    both("Nul", 0, kOut, 0);
    both("CtrlC", 3, kOut, 0);
    both("Tab", 9, kOut, 0);
    both("LineFeed", 10, kOut, 0);
    both("Enter", 13, kOut, 0);
    both("CtrlV", 22, kOut, 0);
    both("CtrlX", 24, kOut, 0);
    both("CtrlZ", 26, kOut, 0);
    both("Code30", 30, kOut, 0);
    both("Del127", 127, kOut, 0);
    // Bytes 128 to 131, the device's own Latin letter codes, are refused as input on both sides.
    both("DeviceAe128", 128, kOut, 0);
    both("DeviceSz131", 131, kOut, 0);
    // On the Cyrillic side, lower-case letters 224 to 255 fold down by 32 (224 to 192, 255 to
    // 223), and 168, 184 and other bytes outside 192 to 255 are refused. On the Latin side, ä/Ä,
    // ö/Ö, ü/Ü and ß become 128 to 131, other accented letters lose their accent, and letters with
    // no base letter, as well as × and ÷, are refused.
    cases.insert(
        cases.end(),
        {
            // Cyrillic side: Windows-1251 letters fold to А to Я; Ё, ё and the rest go.
            {"YaLower", C, 255, kIn, 223},
            {"YaUpper", C, 223, kIn, 223},
            {"ALower", C, 224, kIn, 192},
            {"AUpper", C, 192, kIn, 192},
            {"DeFromAeByte", C, 228, kIn, 196},
            {"YuLower", C, 254, kIn, 222},
            {"YoUpper", C, 168, kOut, 0},
            {"YoLower", C, 184, kOut, 0},
            {"Code191", C, 191, kOut, 0},
            {"Code154", C, 154, kOut, 0},
            // Latin side: Windows-1252 letters fold to their base letter or the device's umlauts.
            {"AeLower", L, 228, kIn, 128},
            {"AeUpper", L, 196, kIn, 128},
            {"OeLower", L, 246, kIn, 129},
            {"OeUpper", L, 214, kIn, 129},
            {"UeLower", L, 252, kIn, 130},
            {"UeUpper", L, 220, kIn, 130},
            {"Sz", L, 223, kIn, 131},
            {"EAcute", L, 233, kIn, 'E'},
            {"EGrave", L, 200, kIn, 'E'},
            {"ARing", L, 229, kIn, 'A'},
            {"CCedilla", L, 231, kIn, 'C'},
            {"IAcute", L, 237, kIn, 'I'},
            {"Eth", L, 240, kIn, 'D'},
            {"NTilde", L, 241, kIn, 'N'},
            {"OSlash", L, 248, kIn, 'O'},
            {"UAcute", L, 250, kIn, 'U'},
            {"YDiaeresis", L, 255, kIn, 'Y'},
            {"YAcute", L, 253, kIn, 'Y'},
            {"YDiaeresisUpper", L, 159, kIn, 'Y'},
            {"SCaron", L, 138, kIn, 'S'},
            {"SCaronLower", L, 154, kIn, 'S'},
            {"AeLigature", L, 230, kOut, 0},
            {"AeLigatureUpper", L, 198, kOut, 0},
            {"Thorn", L, 254, kOut, 0},
            {"Times", L, 215, kOut, 0},
            {"Divide", L, 247, kOut, 0},
            {"ZCaron", L, 142, kOut, 0},
            {"OeLigature", L, 156, kOut, 0},
        });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Filter, DeviceCharFilterCase, ::testing::ValuesIn(FilterCases()),
                         [](const auto& info) {
                             return std::string(info.param.side == L ? "Latin_" : "Cyrillic_") +
                                    info.param.name;
                         });

// Whatever comes in, only the device's repertoire comes out: control code 8 and 31, printable
// ASCII without lower case, and the letters of the active side.
TEST(DeviceCharFilter, EveryAdmittedByteIsADeviceCharacter) {
    for (const Side side : {Side::latin, Side::cyrillic}) {
        // This counts admitted inputs, not distinct outputs, so 'a' and 'A' both count even though
        // both give 'A'.
        int admitted = 0;
        for (int in = 0; in < 256; ++in) {
            unsigned char c = static_cast<unsigned char>(in);
            if (!DeviceCharFilter(c, side)) {
                continue;
            }
            ++admitted;
            // The result must be an ASCII device code: 8, or 31 to 126 without the lower-case
            // range 97 to 122.
            const bool ascii = c == 8 || (c >= 31 && c <= 96) || (c >= 123 && c <= 126);
            const bool letter =
                side == Side::latin ? (c >= 128 && c <= 131) : (c >= 192 && c <= 223);
            EXPECT_TRUE(ascii || letter) << "side " << static_cast<int>(side) << " in " << in
                                         << " out " << static_cast<int>(c);
        }
        // 8, 31 to 126 (lower case folded), then 64 Cyrillic letters or 61 Latin ones.
        EXPECT_EQ(admitted, side == Side::latin ? 97 + 61 : 97 + 64);
    }
}

} // namespace
} // namespace q415v
