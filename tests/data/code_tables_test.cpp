/*
 * Tests the character tables a FieldList uses to translate record bytes between device and PC
 * form. The two tables are matched by position: a byte at position i of one table becomes the byte
 * at position i of the other. ToPcText and ToDeviceText also turn a lone CR into CR LF and back,
 * leave date and time fields alone, and convert only the leading fields. AppendPcText repeats the
 * PC conversion in one pass, and default tables come from the user profile that
 * test::WriteUserProfile writes.
 */
#include "data/code_tables.h"
#include "data/field_list.h"
#include "tests/support/test_env.h"

#include <gtest/gtest.h>

namespace q415v {
namespace {

using Fields = std::vector<std::string>;

// Builds a record with explicit tables and fields, so the profile defaults play no part.
FieldList WithTables(std::string device, std::string pc, Fields fields) {
    FieldList record(std::move(device), std::move(pc));
    record.SetFields(std::move(fields));
    return record;
}

TEST(CodeTables, DefaultTablesComeFromTheProfile) {
    // With neither table key in the profile both tables are "!". The profile is emptied at the end
    // so later tests start from it.
    test::WriteUserProfile("language=0\n");
    FieldList plain;
    EXPECT_EQ(plain.DeviceTable(), "!");
    EXPECT_EQ(plain.PcTable(), "!");

    test::WriteUserProfile("DVGeRuTable=ab\nPCGeRuTable=xyz\n");
    FieldList tabled;
    EXPECT_EQ(tabled.DeviceTable(), "ab");
    EXPECT_EQ(tabled.PcTable(), "xyz");
    test::WriteUserProfile("");
}

// With device AAB and PC xyz, A matches its first position and gives x, not y; B gives z; C is in
// neither table and stays. y back to the device gives A.
TEST(CodeTables, FirstMatchWinsAndUnknownCharactersStay) {
    const FieldList record = WithTables("AAB", "xyz", {});
    struct Case {
        char in;
        char toPc;
        char toDevice;
    } cases[] = {{'A', 'x', 'A'}, {'B', 'z', 'B'}, {'C', 'C', 'C'}, {'y', 'y', 'A'}};
    for (const Case& c : cases) {
        char pc = c.in;
        record.DeviceCharToPc(pc);
        EXPECT_EQ(pc, c.toPc) << c.in;
        char device = c.in;
        record.PcCharToDevice(device);
        EXPECT_EQ(device, c.toDevice) << c.in;
    }
}

// Tables of length 3 and 1 use position 0 only, so B at device position 1 stays B and z at PC
// position 2 stays z.
TEST(CodeTables, UnequalTablesUseOnlyTheCommonLength) {
    const FieldList longDevice = WithTables("ABC", "x", {});
    char c = 'B';
    longDevice.DeviceCharToPc(c);
    EXPECT_EQ(c, 'B');
    const FieldList longPc = WithTables("A", "xyz", {});
    c = 'z';
    longPc.PcCharToDevice(c);
    EXPECT_EQ(c, 'z');
}

// The CR in field 1 becomes CR LF for the PC and a lone CR again for the device; field 0 has none.
TEST(CodeTables, MemoLineBreaksBetweenDeviceAndPc) {
    FieldList memo = WithTables("!", "!", {"TITLE", "ONE\rTWO"});
    memo.ToPcText(3, 2);
    EXPECT_EQ(memo.Fields(), (Fields{"TITLE", "ONE\r\nTWO"}));
    memo.ToDeviceText(3, 2);
    EXPECT_EQ(memo.Fields(), (Fields{"TITLE", "ONE\rTWO"}));
}

TEST(CodeTables, OnlyTheLfAfterACrLeavesForTheDevice) {
    // An LF that is not the one the PC form adds to a line break is a byte of the text, also
    // in a field after one with a CR; device bytes with such an LF come back unchanged.
    const Fields device = {"A\nB", "C\r\nD", "E\nF", "\n\rG\r\r\n", "I"};
    FieldList record = WithTables("!", "!", device);
    record.ToPcText(1, 5);
    // Field 3 traced: the LF stays, the CR gains an LF, G stays, each of the two CRs gains one,
    // and the final LF stays.
    EXPECT_EQ(record.Fields(), (Fields{"A\nB", "C\r\n\nD", "E\nF", "\n\r\nG\r\n\r\n\n", "I"}));
    record.ToDeviceText(1, 5);
    EXPECT_EQ(record.Fields(), device);
}

TEST(CodeTables, CrTestLooksAtTheTranslatedByte) {
    // Device | maps to CR, and that new CR gains an LF, so the CR test runs on the translated
    // byte.
    FieldList record = WithTables("|", "\r", {"A|B"});
    record.ToPcText(1, 5);
    EXPECT_EQ(record.Fields(), (Fields{"A\r\nB"}));
}

TEST(CodeTables, DateAndTimeFieldsAreNeverTranslated) {
    const std::string date = "\x31\x35\x16\x28";
    const std::string time = "\x34\x6A";
    // In the schedule record fields 0 to 2 and 4 stay byte for byte. Field 3's bytes sit at
    // positions 0 and 2 of the device table and become x and z.
    FieldList schedule = WithTables("\x31\x34\x41", "xyz", {date, time, time, "\x31\x41", time});
    schedule.ToPcText(5, 5);
    EXPECT_EQ(schedule.Fields(), (Fields{date, time, time, "xz", time}));

    FieldList anniversary = WithTables("\x16\x41", "mz", {"\x16\x28", "\x16\x41"});
    anniversary.ToDeviceText(4, 2);
    anniversary.ToPcText(4, 2);
    // Only field 1 of the anniversary record is translated; field 0 survives both directions
    // unchanged.
    EXPECT_EQ(anniversary.Fields(), (Fields{"\x16\x28", "mz"}));
}

TEST(CodeTables, FieldsBeyondNAndMissingFields) {
    FieldList record = WithTables("A", "a", {"A", "A", "A"});
    // Only the first N fields are converted, here 2 of 3. Asking for 5 of a one-field record
    // converts what exists and adds none.
    record.ToPcText(3, 2);
    EXPECT_EQ(record.Fields(), (Fields{"a", "a", "A"}));
    FieldList shortRecord = WithTables("A", "a", {"A"});
    shortRecord.ToPcText(1, 5);
    EXPECT_EQ(shortRecord.Fields(), (Fields{"a"}));
}

struct PcTextCase {
    const char* name;
    std::string device;
};

void PrintTo(const PcTextCase& c, std::ostream* os) {
    *os << c.name;
}

class FieldToPcTextTest : public ::testing::TestWithParam<PcTextCase> {};

// The load's one-pass conversion gives what a record's own ToPcText gives, also where the
// tables turn a byte into a CR or a CR into another byte.
TEST_P(FieldToPcTextTest, MatchesTheRecordsConversion) {
    // Device A maps to CR and device CR maps to C, so one pair of tables both makes and removes
    // CRs.
    const std::string deviceTable = "A\x0D"
                                    "B";
    const std::string pcTable = "\x0D"
                                "C"
                                "b";
    FieldList record = WithTables(deviceTable, pcTable, {GetParam().device});
    record.ToPcText(2, 1);
    // Appended behind what out already holds.
    std::string out = "P";
    // CharMap builds the translation once from the two tables, and AppendPcText adds the result
    // after what out holds.
    AppendPcText(GetParam().device, CharMap(deviceTable, pcTable), out);
    EXPECT_EQ(out, "P" + std::string(record.Field(0)));
}

// In the longest case all 253 bytes are A. Each becomes a CR that gains an LF, giving 506 bytes.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldToPcTextTest,
    ::testing::Values(PcTextCase{"empty", ""}, PcTextCase{"plain", "XYZ"},
                      PcTextCase{"crOnly", "\x0D"}, PcTextCase{"crFirstAndLast", "\x0DX\x0D"},
                      PcTextCase{"crsInARow", "X\x0D\x0D\x0DY"}, PcTextCase{"mappedToCr", "AXA"},
                      PcTextCase{"crMappedAway", "X\x0DB"}, PcTextCase{"lfStays", "X\x0AY\x0D\x0A"},
                      PcTextCase{"longest", std::string(253, 'A')}),
    [](const ::testing::TestParamInfo<PcTextCase>& info) { return info.param.name; });

} // namespace
} // namespace q415v
