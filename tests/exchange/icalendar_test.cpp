/*
 * Checks WriteEvent, which turns a section's fields plus a uid and a timestamp into one iCalendar
 * event. If the fields cannot be written, it returns nothing and sets why. Impossible dates and
 * times are refused with a message quoting the value, and an anniversary becomes a yearly all-day
 * event.
 */
#include "exchange/icalendar.h"

#include <gtest/gtest.h>

namespace q415v {
namespace {

struct EventCase {
    const char* name;
    ExchangeFields fields;
    const char* why; // empty when the record is written
};

void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.name;
}

const EventCase kEvents[] = {
    {"Written", {"2024-05-17", "09:00", "10:00", "X", "09:00"}, ""},
    {"ThirtiethOfFebruary",
     {"2024-02-30", "09:00", "10:00", "X", "09:00"},
     "date \"2024-02-30\" is no real date"},
    {"MonthThirteen",
     {"2024-13-01", "09:00", "10:00", "X", "09:00"},
     "date \"2024-13-01\" is no real date"},
    {"EmptyDate", {"", "09:00", "10:00", "X", "09:00"}, "date \"\" is no real date"},
    {"HourTwentyFive",
     {"2024-05-17", "25:00", "10:00", "X", "09:00"},
     "time \"25:00\" is no real time"},
    {"MinuteSixty",
     {"2024-05-17", "09:00", "09:60", "X", "09:00"},
     "time \"09:60\" is no real time"},
};

class EventOf : public ::testing::TestWithParam<EventCase> {};

TEST_P(EventOf, AnImpossibleDateOrTimeIsNeverWritten) {
    std::string why;
    const std::optional<std::string> event =
        WriteEvent(GetParam().fields, 5, "u", "20240101T000000Z", why);
    // An event is produced exactly when no reason is expected, and the reason text must match in
    // both cases.
    EXPECT_EQ(event.has_value(), std::string(GetParam().why).empty());
    EXPECT_EQ(why, GetParam().why);
}

INSTANTIATE_TEST_SUITE_P(Calendar, EventOf, ::testing::ValuesIn(kEvents),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Calendar, AnniversariesRecurFromALeapYear) {
    std::string why;
    const std::optional<std::string> event =
        WriteEvent({"2026-02-29", "Leap"}, 4, "u", "20240101T000000Z", why);
    ASSERT_TRUE(event) << why;
    // For 29 February the start is dated 29 February 1972, a leap year, with a yearly rule, so the
    // event recurs from a year that has that day.
    EXPECT_NE(event->find("DTSTART;VALUE=DATE:19720229\r\nRRULE:FREQ=YEARLY\r\n"),
              std::string::npos)
        << *event;
}

} // namespace
} // namespace q415v
