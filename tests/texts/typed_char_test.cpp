/*
 * Table-driven test of TypedCharToByte, which maps one typed Unicode code point to a single byte
 * or to no byte at all. Each TypedCase holds a readable name, the code point and the expected byte
 * or nullopt. The name both prints a failing case and names the generated test.
 */
#include "texts/typed_char.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace q415v {
namespace {

struct TypedCase {
    const char* name;
    char32_t u;
    std::optional<unsigned char> byte;
};

// Lets gtest show a failing parameter by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const TypedCase& c) {
    return os << c.name;
}

class TypedCharCase : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedCharCase, GivesTheWindowsByte) {
    EXPECT_EQ(TypedCharToByte(GetParam().u), GetParam().byte);
}

// Capital and small sharp S both expect 223, as does capital Cyrillic Ya, so the mapping is not
// one to one. Times, Divide, Polish l, the Han character and the emoji have no byte and must give
// nullopt.
INSTANTIATE_TEST_SUITE_P(
    Typed, TypedCharCase,
    ::testing::Values(
        TypedCase{"AsciiLower", U'a', 'a'}, TypedCase{"AsciiTab", U'\t', 9},
        TypedCase{"AsciiTilde", U'~', '~'}, TypedCase{"CyrillicA", U'\u0410', 192},
        TypedCase{"CyrillicYa", U'\u042F', 223}, TypedCase{"CyrillicSmallA", U'\u0430', 224},
        TypedCase{"CyrillicSmallYa", U'\u044F', 255}, TypedCase{"CyrillicYo", U'\u0401', 168},
        TypedCase{"CyrillicSmallYo", U'\u0451', 184}, TypedCase{"UkrainianI", U'\u0456', 179},
        TypedCase{"CyrillicGje", U'\u0403', 0x81}, TypedCase{"LatinSmallAe", U'\u00E4', 228},
        TypedCase{"LatinEAcute", U'\u00E9', 233}, TypedCase{"LatinSharpS", U'\u00DF', 223},
        TypedCase{"LatinCapitalSharpS", U'\u1E9E', 223},
        TypedCase{"LatinYDiaeresis", U'\u00FF', 255}, TypedCase{"LatinSCaron", U'\u0160', 138},
        TypedCase{"LatinSmallSCaron", U'\u0161', 154},
        TypedCase{"LatinCapitalYDiaeresis", U'\u0178', 159},
        TypedCase{"NoBreakSpace", U'\u00A0', 0xA0}, TypedCase{"Euro", U'\u20AC', 0x80},
        TypedCase{"Times", U'\u00D7', std::nullopt}, TypedCase{"Divide", U'\u00F7', std::nullopt},
        TypedCase{"PolishL", U'\u0142', std::nullopt}, TypedCase{"Han", U'\u4E2D', std::nullopt},
        TypedCase{"Emoji", U'\U0001F600', std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace q415v
