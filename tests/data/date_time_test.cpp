/*
 * Tests DateTimeValue, a count of days since 30 December 1899 with the time of day as the
 * fraction. It also tests FormatDateTime and ParseDateTime, which turn that value into text and
 * back under a DateLocale. Order "0", "1" and "2" put month, day or year first, and clock "0" or
 * "1" picks a 12- or 24-hour clock; an unknown code behaves like day-first and 24 hours. A parsed
 * date keeps no time and a parsed time keeps no date. Text of the right shape but with an
 * impossible value yields an invalid value, and formatted text in every locale parses back to the
 * same value.
 */
#include "data/date_time.h"

#include <gtest/gtest.h>

namespace q415v {
namespace {

DateLocale Locale(const char* order, const char* clock) {
    return {order, clock};
}

// Made while the program's statics are initialised, before main.
const DateTimeValue g_madeBeforeMain = DateTimeValue::FromDate(2024, 5, 17);

// Passes only if FromDate gives the right parts when it is called during static initialisation,
// before main starts.
TEST(DateTimeValue, ValueMadeBeforeMainIsRight) {
    EXPECT_EQ(g_madeBeforeMain.Year(), 2024);
    EXPECT_EQ(g_madeBeforeMain.Month(), 5);
    EXPECT_EQ(g_madeBeforeMain.Day(), 17);
}

TEST(DateTimeValue, ZeroDateAndParts) {
    const DateTimeValue zero;
    EXPECT_TRUE(zero.IsValid());
    EXPECT_EQ(zero.Days(), 0.0);
    EXPECT_EQ(zero.Year(), 1899);
    EXPECT_EQ(zero.Month(), 12);
    EXPECT_EQ(zero.Day(), 30);

    const DateTimeValue value = DateTimeValue::FromDateTime(2024, 5, 17, 23, 59, 58);
    EXPECT_EQ(value.Year(), 2024);
    EXPECT_EQ(value.Month(), 5);
    EXPECT_EQ(value.Day(), 17);
    EXPECT_EQ(value.Hour(), 23);
    EXPECT_EQ(value.Minute(), 59);
    EXPECT_EQ(value.Second(), 58);
    // 30 December is day 0 and the 31st is day 1, so 1 January 1900 is day 2.
    EXPECT_EQ(DateTimeValue::FromDate(1900, 1, 1).Days(), 2.0);

    const DateTimeValue before = DateTimeValue::FromDateTime(1899, 12, 29, 6, 0, 0);
    // Before the zero date the time of day adds to the magnitude: the 29th is day -1 and 06:00 is
    // a quarter day, giving -1.25 rather than -0.75.
    EXPECT_EQ(before.Days(), -1.25);
    EXPECT_EQ(before.Day(), 29);
    EXPECT_EQ(before.Hour(), 6);
}

TEST(DateTimeValue, ImpossibleValuesAreInvalid) {
    EXPECT_FALSE(DateTimeValue::FromDate(2024, 13, 1).IsValid());
    EXPECT_FALSE(DateTimeValue::FromDate(2023, 2, 29).IsValid());
    EXPECT_TRUE(DateTimeValue::FromDate(2024, 2, 29).IsValid());
    // Years below 100 are rejected; the padding test shows that year 100 itself is accepted.
    EXPECT_FALSE(DateTimeValue::FromDate(99, 1, 1).IsValid());
    EXPECT_FALSE(DateTimeValue::FromTime(25, 0, 0).IsValid());
    EXPECT_FALSE(DateTimeValue::FromTime(12, 60, 0).IsValid());
    // An invalid value reports -1 as its year.
    EXPECT_EQ(DateTimeValue::Invalid().Year(), -1);
}

TEST(FormatDateTime, OrdersAndClocks) {
    const DateTimeValue value = DateTimeValue::FromDateTime(2024, 5, 7, 13, 5, 9);
    struct Case {
        const char* order;
        const char* clock;
        const char* date;
        const char* time;
    } cases[] = {
        {"0", "0", "05/07/2024", "01:05:09PM"},
        {"1", "1", "07/05/2024", "13:05:09"},
        {"2", "1", "2024/05/07", "13:05:09"},
        {"7", "7", "07/05/2024", "13:05:09"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDateTime(value, DT_KIND_DATE, Locale(c.order, c.clock)), c.date);
        EXPECT_EQ(FormatDateTime(value, DT_KIND_TIME, Locale(c.order, c.clock)), c.time);
    }
    // A kind other than DT_KIND_DATE and DT_KIND_TIME formats as empty text.
    EXPECT_EQ(FormatDateTime(value, 3, Locale("1", "1")), "");
    // On the 12-hour clock hour 0 shows as 12 with AM, and no space comes before the suffix.
    EXPECT_EQ(FormatDateTime(DateTimeValue::FromTime(0, 30, 0), DT_KIND_TIME, Locale("1", "0")),
              "12:30:00AM");
    // An invalid value formats as the fixed invalid text, which parsing then refuses.
    EXPECT_EQ(FormatDateTime(DateTimeValue::Invalid(), DT_KIND_DATE, Locale("1", "1")),
              kInvalidDateTimeText);
}

// Years of one to four digits are padded to four, days and months to two.
TEST(FormatDateTime, PadsEveryYearTheValueHolds) {
    struct Case {
        int year;
        int month;
        int day;
        const char* date;
    } cases[] = {
        {100, 1, 2, "02/01/0100"},    {999, 12, 31, "31/12/0999"},  {1000, 10, 10, "10/10/1000"},
        {1899, 12, 30, "30/12/1899"}, {9999, 12, 31, "31/12/9999"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDateTime(DateTimeValue::FromDate(c.year, c.month, c.day), DT_KIND_DATE,
                                 Locale("1", "1")),
                  c.date)
            << c.year;
    }
    EXPECT_EQ(FormatDateTime(DateTimeValue::FromTime(0, 0, 0), DT_KIND_TIME, Locale("1", "1")),
              "00:00:00");
    EXPECT_EQ(FormatDateTime(DateTimeValue::FromTime(23, 59, 59), DT_KIND_TIME, Locale("1", "1")),
              "23:59:59");
}

// Two-digit years land in the 1900s, so 24 reads as 1924; spaces in place of leading zeros are
// accepted, and a four-digit year with a leading zero gives 999.
TEST(ParseDateTime, DatesInEachOrder) {
    struct Case {
        const char* order;
        const char* text;
        int year, month, day;
    } cases[] = {
        {"1", "05/11/24", 1924, 11, 5},   {"0", "05/11/24", 1924, 5, 11},
        {"1", "17/05/2024", 2024, 5, 17}, {"0", "05/17/2024", 2024, 5, 17},
        {"2", "2024/05/17", 2024, 5, 17}, {"2", "24/05/17", 1924, 5, 17},
        {"1", " 5/ 1/2024", 2024, 1, 5},  {"2", "0999/05/17", 999, 5, 17},
    };
    for (const Case& c : cases) {
        // The value starts at 10:00 on the zero date, and the expected value has no time, so a
        // parsed date drops the earlier time.
        DateTimeValue value = DateTimeValue::FromTime(10, 0, 0);
        EXPECT_TRUE(ParseDateTime(c.text, value, Locale(c.order, "1"))) << c.text;
        EXPECT_EQ(value, DateTimeValue::FromDate(c.year, c.month, c.day)) << c.text;
    }
}

TEST(ParseDateTime, TimesOnBothClocks) {
    struct Case {
        const char* text;
        int hour, minute, second;
    } cases[] = {
        {"12:30:00AM", 0, 30, 0}, {"12:30:00PM", 12, 30, 0}, {"01:30:00PM", 13, 30, 0},
        {"23:59:00", 23, 59, 0},  {"12:00:05", 12, 0, 5},
    };
    for (const Case& c : cases) {
        // Likewise, a parsed time drops the date the value held.
        DateTimeValue value = DateTimeValue::FromDate(2024, 1, 1);
        EXPECT_TRUE(ParseDateTime(c.text, value, Locale("1", "0"))) << c.text;
        EXPECT_EQ(value, DateTimeValue::FromTime(c.hour, c.minute, c.second)) << c.text;
    }
}

TEST(ParseDateTime, ShortUnknownAndImpossibleTexts) {
    const DateTimeValue before = DateTimeValue::FromDate(2020, 2, 2);
    DateTimeValue value = before;
    // Too-short text, the invalid text and empty text return false; the check after these calls
    // shows the value was left as it was.
    EXPECT_FALSE(ParseDateTime("1/1/24", value, Locale("1", "1")));
    EXPECT_FALSE(ParseDateTime(kInvalidDateTimeText, value, Locale("1", "1")));
    EXPECT_FALSE(ParseDateTime("", value, Locale("1", "1")));
    EXPECT_TRUE(ParseDateTime("2024-05-17", value, Locale("1", "1")));
    EXPECT_TRUE(ParseDateTime("2024.05.17", value, Locale("2", "1")));
    EXPECT_EQ(value, before);
    // 31 April has the right shape, so the call succeeds, but the value it stores is invalid.
    EXPECT_TRUE(ParseDateTime("31/04/2024", value, Locale("1", "1")));
    EXPECT_FALSE(value.IsValid());
    value = before;
    EXPECT_TRUE(ParseDateTime("25:00:00", value, Locale("1", "1")));
    EXPECT_FALSE(value.IsValid());
    value = before;
    // A year too large to hold still gives an invalid value rather than any valid date.
    EXPECT_TRUE(ParseDateTime("99/99/99999999999999999", value, Locale("1", "1")));
    EXPECT_FALSE(value.IsValid());
}

TEST(ParseDateTime, FormattedTextsParseBack) {
    const DateTimeValue date = DateTimeValue::FromDate(2031, 12, 1);
    // Seven minutes past midnight tests hour 0 on the 12-hour clock, which formats as 12 AM and
    // must parse back as hour 0.
    const DateTimeValue time = DateTimeValue::FromTime(0, 7, 0);
    for (const char* order : {"0", "1", "2"}) {
        for (const char* clock : {"0", "1"}) {
            const DateLocale locale = Locale(order, clock);
            DateTimeValue value;
            ASSERT_TRUE(ParseDateTime(FormatDateTime(date, DT_KIND_DATE, locale), value, locale));
            EXPECT_EQ(value, date) << order;
            ASSERT_TRUE(ParseDateTime(FormatDateTime(time, DT_KIND_TIME, locale), value, locale));
            EXPECT_EQ(value, time) << clock;
        }
    }
}

} // namespace
} // namespace q415v
