/*
 * Checks the section file format helpers that work without disk access. MakeSectionHeader builds
 * the 64-byte header and CheckSectionHeader judges one. The selector, file name and section code
 * are mapped in both directions. AppendRecord encodes a record and SplitRecordBody reads a body
 * back. The local Header helper turns a header into a string so byte ranges can be compared and
 * single bytes corrupted.
 */
#include "data/section_file.h"
#include "data/sections.h"
#include "tests/support/test_env.h"

#include <gtest/gtest.h>

namespace q415v {
namespace {

using Fields = std::vector<std::string>;

// Copies the header bytes into a std::string so tests can use substr and overwrite single
// positions.
std::string Header(int code, std::uint16_t count) {
    const SectionHeader header = MakeSectionHeader(code, count);
    return std::string(header.begin(), header.end());
}

TEST(SectionFile, HeaderLayout) {
    // A count of 0x0102 has two different bytes, so their order shows. 0x01 at offset 40 and 0x02
    // at 41 means the count is stored big-endian.
    const std::string header = Header(10, 0x0102);
    ASSERT_EQ(header.size(), 64u);
    EXPECT_EQ(header.substr(0, 17), std::string("QMX904 data file\x1A"));
    EXPECT_EQ(header.substr(17, 15), std::string(15, '\0'));
    EXPECT_EQ(header.substr(32, 2), "EV");
    EXPECT_EQ(header.substr(34, 6), std::string(6, '\0'));
    EXPECT_EQ(header[40], '\x01');
    EXPECT_EQ(header[41], '\x02');
    // The section code 10 sits in the single byte at offset 42 as 0x0A.
    EXPECT_EQ(header[42], '\x0A');
    EXPECT_EQ(header.substr(43), std::string(21, '\0'));
    EXPECT_TRUE(CheckSectionHeader(header));
}

TEST(SectionFile, HeaderCheck) {
    struct Case {
        std::size_t offset;
        char value;
        bool valid;
    } cases[] = {{42, 11, false},  {42, 10, true}, {42, 0, true},   {32, 'e', false},
                 {33, 'W', false}, {16, 0, false}, {0, 'q', false}, {50, 7, true}};
    // Each case corrupts one byte of a fresh header. The code byte at 42 accepts 10 and 0 but not
    // 11. The bytes at 32 and 33 must match exactly, case included, and so must byte 0 and byte
    // 16. Offset 50 lies in the trailing zeros and is not checked.
    for (const Case& c : cases) {
        std::string header = Header(3, 5);
        header[c.offset] = c.value;
        EXPECT_EQ(CheckSectionHeader(header), c.valid) << c.offset << " " << int(c.value);
    }
    // A header one byte short (63 bytes) is refused whatever its content.
    EXPECT_FALSE(CheckSectionHeader(Header(0, 0).substr(0, 63)));
}

TEST(SectionFile, CountIsBigEndian) {
    // 65535 is the largest value a uint16 count can hold and must come back unchanged.
    const SectionHeader header = MakeSectionHeader(4, 65535);
    EXPECT_EQ(HeaderRecordCount(header), 65535);
    EXPECT_EQ(HeaderSectionCode(header), 4);
    // 300 is 0x012C. It needs both count bytes, so reading only one of them would give 1 or 44
    // instead.
    EXPECT_EQ(HeaderRecordCount(MakeSectionHeader(0, 300)), 300);
}

TEST(SectionFile, NamesFollowTheSelector) {
    // The file suffix is the selector minus one, so selector 11 gives "q415v.10". Reading a name
    // back gives the code: "q415v.11" is out of range like header code 11, a leading zero is
    // refused, and other names give -1.
    EXPECT_EQ(SectionFileName(1), "q415v.0");
    EXPECT_EQ(SectionFileName(11), "q415v.10");
    EXPECT_EQ(SectionFilePath(11), test::ScratchDir() + "/data/q415v.10");
    EXPECT_EQ(SectionFilePath(1), test::ScratchDir() + "/data/q415v.0");
    EXPECT_EQ(FileSectionCodeFromName("q415v.10"), 10);
    EXPECT_EQ(FileSectionCodeFromName("q415v.11"), -1);
    EXPECT_EQ(FileSectionCodeFromName("q415v.01"), -1);
    EXPECT_EQ(FileSectionCodeFromName("backup"), -1);
}

TEST(SectionFile, RecordLayoutExamples) {
    struct Case {
        Fields fields;
        std::size_t n;
        std::string bytes;
    } cases[] = {
        {{"A", "", "BC", "", ""}, 5, std::string("\x09\x00\x41\xF0\xF0\x42\x43\xF0\xF0\x00", 10)},
        {{"", ""}, 2, std::string("\x03\x00\xF0\x00", 4)},
        {{"A", "B", "C"}, 2, std::string("\x05\x00\x41\xF0\x42\x00", 6)},
        {{"A"}, 3, std::string("\x05\x00\x41\xF0\xF0\x00", 6)},
        {{std::string("A\0Z", 3), "B"}, 2, std::string("\x05\x00\x41\xF0\x42\x00", 6)},
    };
    // Each encoded record is a length byte, a 0x00 byte, then the fields joined by 0xF0 and closed
    // by 0x00. The length counts the 0x00 byte plus the body: in the first case the body is 8
    // bytes, so the length is 9. The n argument pads with empty fields or drops extra ones. A
    // field is cut at an embedded NUL, so "A\0Z" is written as "A".
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(AppendRecord(out, c.fields, c.n), RecordFit::ok);
        EXPECT_EQ(out, c.bytes);
    }
}

TEST(SectionFile, RecordsThatDoNotFitAreRefused) {
    std::string out;
    // 249 letters, 4 separators and the terminator make a 254-byte body. Adding the 0x00 byte
    // gives a length of 255 (0xFF), and the record is 256 bytes with its length byte.
    EXPECT_EQ(AppendRecord(out, {std::string(249, 'A'), "", "", "", ""}, 5), RecordFit::ok);
    EXPECT_EQ(out.size(), 256u);
    EXPECT_EQ(out[0], '\xFF');
    out.clear();
    // One field of 250 letters is padded to 5 fields, giving a length of 256. That cannot fit the
    // length byte.
    EXPECT_EQ(AppendRecord(out, {std::string(250, 'A')}, 5), RecordFit::tooLong);
    EXPECT_EQ(AppendRecord(out,
                           {"A\xF0"
                            "B",
                            ""},
                           2),
              RecordFit::separatorInField);
    // Both refused records left out untouched, so a refusal appends nothing.
    EXPECT_TRUE(out.empty());
}

TEST(SectionFile, SplitRecordBody) {
    // SplitRecordBody takes the body that follows the 0x00 byte and splits it on 0xF0.
    EXPECT_EQ(SplitRecordBody(std::string("\x41\xF0\xF0\x42\x43\xF0\xF0\x00", 8)),
              (Fields{"A", "", "BC", "", ""}));
    EXPECT_EQ(SplitRecordBody(std::string("\xF0\x00", 2)), (Fields{"", ""}));
    // A NUL ends only its own field. "CD" is dropped, yet "E" after the next separator is still
    // read even without a closing 0x00.
    EXPECT_EQ(SplitRecordBody(std::string("AB\0CD\xF0"
                                          "E",
                                          7)),
              (Fields{"AB", "E"}));
    // An empty body still gives one empty field.
    EXPECT_EQ(SplitRecordBody(""), (Fields{""}));
}

} // namespace
} // namespace q415v
