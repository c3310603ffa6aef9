/*
 * Checks the conversion between the interface's one-byte encoding and UTF-8 in both directions.
 * The tests cover known strings, a round trip of every byte value, and characters or broken UTF-8
 * sequences that have no byte.
 */
#include "texts/interface_codec.h"

#include <gtest/gtest.h>

namespace q415v {
namespace {

TEST(InterfaceCodec, DeviceLettersCyrillicAndAscii) {
    struct Case {
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {"\x80\x81\x82\x83", "ÄÖÜß"},
        {"\x82"
         "bersetzung",
         "Übersetzung"},
        {"\xD0\xF3\xF1\xF1\xEA\xE8\xE9", "Русский"},
        {"\xA8\xB8\xC0\xDF\xE0\xFF", "ЁёАЯая"},
        {"ABC xyz 0-9\r\n", "ABC xyz 0-9\r\n"},
        {std::string("\0\x7F", 2), std::string("\0\x7F", 2)},
        {"\xB9\x84\x96", "№„–"},
    };
    for (const Case& c : cases) {
        // Each pair must convert both ways, which also holds for the embedded NUL in the two-byte
        // case.
        EXPECT_EQ(InterfaceToUtf8(c.bytes), c.utf8);
        EXPECT_EQ(Utf8ToInterface(c.utf8), c.bytes);
    }
}

TEST(InterfaceCodec, EveryByteButTheGapRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        if (b == 0x98) {
            // The one gap byte decodes to U+FFFD, whose UTF-8 form is EF BF BD. Encoding it back
            // gives an empty string rather than the gap byte.
            EXPECT_EQ(InterfaceToUtf8(one), "\xEF\xBF\xBD");
            EXPECT_EQ(Utf8ToInterface(InterfaceToUtf8(one)), "");
        } else {
            EXPECT_EQ(Utf8ToInterface(InterfaceToUtf8(one)), one) << b;
        }
    }
}

TEST(InterfaceCodec, CharactersWithoutByteAndBrokenUtf8AreDropped) {
    EXPECT_EQ(Utf8ToInterface("a€b"), "a\x88"
                                      "b");
    // Characters outside the byte set are dropped one by one, and the letters around them are
    // kept.
    EXPECT_EQ(Utf8ToInterface("a中b😀c"), "abc");
    EXPECT_EQ(Utf8ToInterface("a\xC3"), "a");
    EXPECT_EQ(Utf8ToInterface("\xFF\xD0"), "");
    // A character with no byte gives -1 instead of a byte value.
    EXPECT_EQ(UnicodeToInterfaceByte(U'ä'), -1);
}

} // namespace
} // namespace q415v
