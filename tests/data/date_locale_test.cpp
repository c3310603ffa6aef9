/*
 * Checks how date and time format strings map to the codes of a DateLocale. Month-first formats
 * give order "0", day-first "1" and year-first "2". Twelve-hour formats give clock "0" and 24-hour
 * formats "1", and empty formats fall back to "1" and "1".
 */
#include "platform/date_locale.h"

#include <gtest/gtest.h>

namespace q415v {
namespace {

TEST(DateLocale, FromFormats) {
    struct Case {
        const char* date;
        const char* time;
        const char* order;
        const char* clock;
    } cases[] = {
        {"%m/%d/%y", "%r", "0", "0"},       // en_US
        {"%d.%m.%Y", "%T", "1", "1"},       // de_DE
        {"%d.%m.%Y", "%H:%M:%S", "1", "1"}, // ru_RU
        {"%Y-%m-%d", "%H:%M:%S", "2", "1"}, // sv_SE
        {"%F", "%l:%M:%S %p", "2", "0"},
        {"%D", "%T", "0", "1"}, // C
        {"%-d/%-m/%Y", "%I:%M:%S %p", "1", "0"},
        {"", "", "1", "1"},
    };
    for (const Case& c : cases) {
        const DateLocale locale = DateLocaleFromFormats(c.date, c.time);
        EXPECT_EQ(locale.dateOrder, c.order) << c.date;
        EXPECT_EQ(locale.timeFormat, c.clock) << c.time;
    }
}

TEST(DateLocale, UserLocaleFollowsLcTime) {
    // LC_ALL overrides LC_TIME and forces the C locale, whose formats read as month-first and
    // 24-hour; it is unset before the checks so later tests see the usual environment.
    setenv("LC_ALL", "C", 1);
    const DateLocale locale = UserDateLocale();
    unsetenv("LC_ALL");
    EXPECT_EQ(locale.dateOrder, "0");
    EXPECT_EQ(locale.timeFormat, "1");
}

} // namespace
} // namespace q415v
