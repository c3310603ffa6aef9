#include "data/device_dates.h"

#include <gtest/gtest.h>

namespace q415v {
namespace {

using Fields = std::vector<std::string>;

const DateLocale kDayFirst{"1", "1"};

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
    for (char notPacked : {'\x00', '\xF0', '\x10', '\x1B', '\xB1', '\x01'}) {
        EXPECT_FALSE(UnpackDigits(notPacked).has_value()) << int(notPacked);
    }
}

TEST(DeviceDates, ScheduleRecord) {
    const Fields device = {"\x31\x35\x16\x28", "\x34\x6A", "\x11\x11", "TEXT", "\x34\x6A"};
    FieldList record = Record(device);
    DecodeDeviceDates(record, 5, kDayFirst);
    EXPECT_EQ(record.Fields(), (Fields{"17/05/2024", "23:59:00", "00:00:00", "TEXT", "23:59:00"}));
    EncodeDeviceDates(record, 5, kDayFirst);
    EXPECT_EQ(record.Fields(), device);
}

TEST(DeviceDates, AnniversaryTakesTheCurrentYear) {
    FieldList record = Record({"\x16\x28", "BIRTHDAY"});
    DecodeDeviceDates(record, 4, DateLocale{"0", "1"}, 2030);
    EXPECT_EQ(record.Fields(), (Fields{"05/17/2030", "BIRTHDAY"}));
    EncodeDeviceDates(record, 4, DateLocale{"0", "1"});
    EXPECT_EQ(record.Fields(), (Fields{"\x16\x28", "BIRTHDAY"}));

    FieldList now = Record({"\x12\x12"});
    DecodeDeviceDates(now, 4, kDayFirst);
    EXPECT_EQ(*now.Field(0), "01/01/" + std::to_string(CurrentYear()));
}

TEST(DeviceDates, LeapDayAnniversarySurvivesOtherYears) {
    FieldList record = Record({"\x13\x3A", "LEAP"});
    DecodeDeviceDates(record, 4, kDayFirst, 2025);
    EXPECT_EQ(*record.Field(0), "29/02/2028");
    EncodeDeviceDates(record, 4, kDayFirst);
    EXPECT_EQ(*record.Field(0), "\x13\x3A");
}

TEST(DeviceDates, AccountBookDateOnly) {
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
        {5, {"\x31\x35\x16"}, {"invalid"}},         // too short
        {5, {"\x31\x35\x16\x28\x11"}, {"invalid"}}, // too long
        {5, {"\x31\x35\x1F\x28"}, {"invalid"}},     // nibble above 10
        {5, {"\x31\x35\x24\x28"}, {"invalid"}},     // month 13
        {5, {"\x11\x11\x12\x12"}, {"invalid"}},     // year 0
        {4, {"\x15\x42"}, {"invalid"}},             // 31 April
        {5, {"\x31\x35\x16\x28", "\x35\x11", ""}, {"17/05/2024", "invalid", "invalid"}},
        {5, {"", "\x34\x6A"}, {"invalid", "23:59:00"}},
        {1, {"\x31\x35\x16\x28"}, {"\x31\x35\x16\x28"}}, // not a dated section
    };
    for (const Case& c : cases) {
        FieldList record = Record(c.fields);
        DecodeDeviceDates(record, c.selector, kDayFirst, 2024);
        EXPECT_EQ(record.Fields(), c.expected);
    }
}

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
    };
    for (const Case& c : cases) {
        FieldList record = Record(c.pc);
        EncodeDeviceDates(record, 5, kDayFirst);
        EXPECT_EQ(record.Fields(), c.device);
    }
}

} // namespace
} // namespace q415v
