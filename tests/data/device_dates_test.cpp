/*
 * Tests the conversion between the packed-digit bytes a device stores for dates and times and the
 * locale-formatted text shown on the PC. DecodeDeviceDates turns the dated fields of a record,
 * chosen by its section selector, into text. Bytes that form no valid date or time become
 * "invalid:" followed by their uppercase hex, and EncodeDeviceDates restores such bytes exactly.
 * Anniversaries store only month and day and take a year when decoded. One test also loads and
 * saves each record through a section file, to show that a round trip leaves every byte as it was.
 */
#include "data/device_dates.h"
#include "data/section_file.h"
#include "data/section_io.h"
#include "data/sections.h"
#include "tests/support/test_env.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace q415v {
namespace {

using Fields = std::vector<std::string>;

const DateLocale kDayFirst{"1", "1"};
const std::string kZeros2(2, '\0');
const std::string kZeros4(4, '\0');

FieldList Record(Fields fields) {
    FieldList record("!", "!");
    record.SetFields(std::move(fields));
    return record;
}

TEST(PackedDigits, Examples) {
    struct Case {
        int value;
        char byte;
    } cases[] = {{0, '\x11'}, {9, '\x1A'}, {10, '\x21'}, {59, '\x6A'}, {99, '\xAA'}};
    for (const Case& c : cases) {
        EXPECT_EQ(PackDigits(c.value), c.byte);
        EXPECT_EQ(UnpackDigits(c.byte), c.value);
    }
    // If either nibble is 0 or above 0xA, the byte holds no packed value.
    for (char notPacked : {'\x00', '\xF0', '\x10', '\x1B', '\xB1', '\x01'}) {
        EXPECT_FALSE(UnpackDigits(notPacked).has_value()) << int(notPacked);
    }
}

TEST(DeviceDates, ScheduleRecord) {
    // A selector-5 record holds a four-byte date, two-byte times in fields 1, 2 and 4, and text in
    // field 3; the date bytes unpack to 20, 24, 5 and 17, giving 17/05/2024.
    const Fields device = {"\x31\x35\x16\x28", "\x34\x6A", "\x11\x11", "TEXT", "\x34\x6A"};
    FieldList record = Record(device);
    DecodeDeviceDates(record, 5, kDayFirst);
    EXPECT_EQ(record.Fields(), (Fields{"17/05/2024", "23:59:00", "00:00:00", "TEXT", "23:59:00"}));
    EncodeDeviceDates(record, 5, kDayFirst);
    EXPECT_EQ(record.Fields(), device);
}

TEST(DeviceDates, AnniversaryTakesTheCurrentYear) {
    FieldList record = Record({"\x16\x28", "BIRTHDAY"});
    // Selector 4 stores only month and day; the year passed in, 2030, completes the date, and
    // encoding drops the year again.
    DecodeDeviceDates(record, 4, DateLocale{"0", "1"}, 2030);
    EXPECT_EQ(record.Fields(), (Fields{"05/17/2030", "BIRTHDAY"}));
    EncodeDeviceDates(record, 4, DateLocale{"0", "1"});
    EXPECT_EQ(record.Fields(), (Fields{"\x16\x28", "BIRTHDAY"}));

    FieldList now = Record({"\x12\x12"});
    DecodeDeviceDates(now, 4, kDayFirst);
    // Without a year argument, the current year is used.
    EXPECT_EQ(now.Field(0), "01/01/" + std::to_string(CurrentYear()));
}

TEST(DeviceDates, LeapDayAnniversarySurvivesOtherYears) {
    FieldList record = Record({"\x13\x3A", "LEAP"});
    // 29 February with the year 2025 moves to the next leap year, 2028, and encodes back to the
    // same two bytes.
    DecodeDeviceDates(record, 4, kDayFirst, 2025);
    EXPECT_EQ(record.Field(0), "29/02/2028");
    EncodeDeviceDates(record, 4, kDayFirst);
    EXPECT_EQ(record.Field(0), "\x13\x3A");
}

TEST(DeviceDates, AccountBookDateOnly) {
    // 0x2A, 0xAA, 0x23 and 0x42 unpack to 19, 99, 12 and 31; selector 8 decodes only its first
    // field, so the packed time bytes in field 1 stay as they are.
    FieldList record = Record({"\x2A\xAA\x23\x42", "\x34\x6A", "B", "C", "D"});
    DecodeDeviceDates(record, 8, DateLocale{"2", "0"});
    EXPECT_EQ(record.Fields(), (Fields{"1999/12/31", "\x34\x6A", "B", "C", "D"}));
}

TEST(DeviceDates, BytesThatAreNoDateBecomeInvalid) {
    struct Case {
        int selector;
        Fields fields;
        Fields expected;
    } cases[] = {
        {5, {"\x31\x35\x16"}, {"invalid:313516"}},             // too short
        {5, {"\x31\x35\x16\x28\x11"}, {"invalid:3135162811"}}, // too long
        {5, {"\x31\x35\x1F\x28"}, {"invalid:31351F28"}},       // nibble above 10
        {5, {"\x31\x35\x24\x28"}, {"invalid:31352428"}},       // month 13
        {5, {"\x11\x11\x12\x12"}, {"invalid:11111212"}},       // year 0
        {4, {"\x15\x42"}, {"invalid:1542"}},                   // 31 April
        {5, {"\x31\x35\x16\x28", "\x35\x11", ""}, {"17/05/2024", "invalid:3511", "invalid:"}},
        {5, {"", "\x34\x6A"}, {"invalid:", "23:59:00"}},
        {1, {"\x31\x35\x16\x28"}, {"\x31\x35\x16\x28"}}, // not a dated section
    };
    // A wrong length, an out-of-range nibble or an impossible date keeps the bytes as "invalid:"
    // plus hex, an empty field gives "invalid:", and a selector with no dated fields is left
    // untouched.
    for (const Case& c : cases) {
        FieldList record = Record(c.fields);
        DecodeDeviceDates(record, c.selector, kDayFirst, 2024);
        EXPECT_EQ(record.Fields(), c.expected);
    }
}

// Every save rewrites every record, so bytes that give no date or time must come back as they
// were, and a real date or time as before.
TEST(DeviceDates, LoadAndSaveKeepTheBytesOfEveryRecord) {
    struct Case {
        const char* what;
        int selector;
        Fields device;
        Fields shown;
    } cases[] = {
        {"time AA AA",
         5,
         {"\x31\x35\x16\x28", "\x21\x41", "\xAA\xAA", "T", "\x34\x6A"},
         {"17/05/2024", "10:30:00", "invalid:AAAA", "T", "23:59:00"}},
        {"times 00 00",
         5,
         {"\x31\x35\x16\x28", kZeros2, "\x21\x41", "T", kZeros2},
         {"17/05/2024", "invalid:0000", "10:30:00", "T", "invalid:0000"}},
        {"half-valid times",
         5,
         {"\x31\x35\x16\x28", "\x21\x41", "\x11\xAB", "T", "\x35\x11"},
         {"17/05/2024", "10:30:00", "invalid:11AB", "T", "invalid:3511"}},
        {"schedule date 31/02",
         5,
         {"\x31\x35\x13\x42", "\x21\x41", "\x21\x41", "T", "\x21\x41"},
         {"invalid:31351342", "10:30:00", "10:30:00", "T", "10:30:00"}},
        {"schedule all AA",
         5,
         {"\xAA\xAA\xAA\xAA", "\xAA\xAA", "\xAA\xAA", "T", "\xAA\xAA"},
         {"invalid:AAAAAAAA", "invalid:AAAA", "invalid:AAAA", "T", "invalid:AAAA"}},
        {"real schedule",
         5,
         {"\x31\x35\x16\x28", "\x21\x41", "\x11\x11", "T", "\x34\x6A"},
         {"17/05/2024", "10:30:00", "00:00:00", "T", "23:59:00"}},
        {"anniversary 31/02", 4, {"\x13\x42", "BIRTHDAY"}, {"invalid:1342", "BIRTHDAY"}},
        {"anniversary 00 00", 4, {kZeros2, "X"}, {"invalid:0000", "X"}},
        {"anniversary half-valid", 4, {"\x16\x0A", "X"}, {"invalid:160A", "X"}},
        {"real anniversary", 4, {"\x16\x28", "X"}, {"17/05/" + std::to_string(CurrentYear()), "X"}},
        {"account book 00 00 00 00",
         7,
         {kZeros4, "1", "2", "3", "4"},
         {"invalid:00000000", "1", "2", "3", "4"}},
    };
    test::WriteUserProfile("");
    const std::string path = test::ScratchDir() + "/dates";
    for (const Case& c : cases) {
        // Guards that each case has exactly as many fields as its section defines.
        ASSERT_EQ(c.device.size(), SectionFieldCount(c.selector)) << c.what;
        FieldList record = Record(c.device);
        DecodeDeviceDates(record, c.selector, kDayFirst);
        EXPECT_EQ(record.Fields(), c.shown) << c.what;
        EncodeDeviceDates(record, c.selector, kDayFirst);
        EXPECT_EQ(record.Fields(), c.device) << c.what;

        // A file ends each field at its first 0x00 byte, so such fields cannot be stored.
        std::string body;
        for (const std::string& field : c.device) {
            // Fields are separated by 0xF0, and the last one ends with 0x00.
            body += field + (&field == &c.device.back() ? '\x00' : '\xF0');
        }
        // The body's own terminator is one zero byte; any other zero comes from a field and would
        // end that field early, so such cases check only decoding and encoding.
        if (std::count(body.begin(), body.end(), '\0') > 1) {
            continue;
        }
        // A header announcing one record of the selector's file section.
        const SectionHeader header = MakeSectionHeader(FileSectionCode(c.selector), 1);
        const std::string bytes = std::string(header.begin(), header.end()) +
                                  static_cast<char>(body.size() + 1) + '\x00' + body;
        test::WriteFileBytes(path, bytes);
        RecordStore store;
        // Loading must show the same text that decoding showed, kept bytes included.
        ASSERT_EQ(LoadSectionFileAt(path, c.selector, store, kDayFirst), LoadResult::loaded)
            << c.what;
        EXPECT_EQ(store.Get(0)->Fields(), c.shown) << c.what;
        ASSERT_TRUE(SaveSectionFileAt(path, c.selector, store, kDayFirst)) << c.what;
        // Saving after loading must reproduce the file byte for byte, invalid fields included.
        EXPECT_EQ(test::ReadFileBytes(path), bytes) << c.what;
    }
}

// The kept-bytes text is no formatted value and never parses, in any locale.
TEST(DeviceDates, KeptBytesTextIsNeverADateOrTime) {
    const DateLocale locales[] = {{"0", "0"}, {"1", "1"}, {"2", "0"}, {"2", "1"}};
    const DateTimeValue start = DateTimeValue::FromDateTime(2024, 5, 17, 10, 30, 0);
    for (const DateLocale& locale : locales) {
        for (const char* text : {"invalid:AAAA", "invalid:00000000", "invalid:1342"}) {
            DateTimeValue value = start;
            // The return value is not checked; only the unchanged value matters.
            ParseDateTime(text, value, locale);
            EXPECT_EQ(value, start) << text;
        }
    }
}

// Encoding keeps a working value that starts at the zero date, 1899/12/30 00:00 (bytes 29 AA 23 41
// and 11 11), and each field that yields a valid value updates it. A field that yields none is
// written from the working value, so "x" and 30/02/2024 after 10:30:00 both become 10:30.
// Kept-bytes text is restored only as decoding writes it, uppercase hex of exactly the field's
// length; lowercase, wrong-length or non-hex forms count as unparsable.
TEST(DeviceDates, WorkingValueCarriesOverUnparsableFields) {
    struct Case {
        Fields pc;
        Fields device;
    } cases[] = {
        {{"bad", "bad", "bad", "T", "bad"},
         {"\x29\xAA\x23\x41", "\x11\x11", "\x11\x11", "T", "\x11\x11"}},
        {{"17/05/2024", "10:30:00", "x", "T", "30/02/2024"},
         {"\x31\x35\x16\x28", "\x21\x41", "\x21\x41", "T", "\x21\x41"}},
        {{"31/02/2024", "25:00:00"}, {"\x29\xAA\x23\x41", "\x11\x11"}},
        {{"17/05/2024"}, {"\x31\x35\x16\x28"}},
        {{"invalid:29AA2341", "10:30:00", "invalid:aaaa", "T", "invalid:AAA"},
         {"\x29\xAA\x23\x41", "\x21\x41", "\x21\x41", "T", "\x21\x41"}},
        {{"invalid:313", "invalid:AAAAA", "invalid", "T", "invalid AAAA"},
         {"\x29\xAA\x23\x41", "\x11\x11", "\x11\x11", "T", "\x11\x11"}},
        {{"17/05/2024", "invalid:AAAA", "invalid:GG00", "T", "invalid:0000"},
         {"\x31\x35\x16\x28", "\xAA\xAA", "\x11\x11", "T", kZeros2}},
    };
    for (const Case& c : cases) {
        FieldList record = Record(c.pc);
        EncodeDeviceDates(record, 5, kDayFirst);
        EXPECT_EQ(record.Fields(), c.device);
    }
}

} // namespace
} // namespace q415v
