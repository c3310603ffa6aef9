/*
 * Converts between calendar parts, a day count from 30 December 1899 held as a double, and locale
 * text. FromDateTime checks parts with IsPossibleDateTime, then counts days with DaysFromCivil
 * less the zero date and adds the time as a fraction of a day. Split runs the other way through
 * CivilFromDays. FormatDateTime and AppendDateTime write the parts through AppendPadded in the
 * locale's order. ParseDateTime picks date or time by where a separator sits, then reads numbers
 * at fixed positions with NumberAt.
 */
#include "data/date_time.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace q415v {
namespace {

constexpr int kSecondsPerDay = 86400;

// Days since 1 January 1970 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr long DaysFromCivil(long y, long m, long d) {
    // January and February count as months 13 and 14 of the year before, so a leap day falls at
    // the end of the shifted year.
    y -= m <= 2 ? 1 : 0;
    // Rounds the division down for negative years, so a year before 0 lands in the era below
    // rather than era 0.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    // Day of a year that starts on 1 March: 1 March gives (2)/5 + 0 = 0, and 1 January (m = 1,
    // shifted to 10) gives 1532/5 = 306.
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(long z, int& year, int& month, int& day) {
    // Moves the count from 1970 to 1 March of year 0, the start that DaysFromCivil's shifted years
    // use.
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // Takes out the leap days within the 400-year era before dividing by 365, so the year of the
    // era comes out in 0..399.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Known at compile time, so values made while other files initialise their statics are right.
constexpr long kZeroDate = DaysFromCivil(1899, 12, 30);

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// A decimal number the way the C library reads one: leading blanks, a sign, then digits up
// to the first non-digit; nothing there reads as 0. Large numbers saturate.
int NumberAt(std::string_view text, std::size_t pos) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos++] == '-';
    }
    long value = 0;
    for (; pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])); ++pos) {
        // The cap keeps the value in int range for any run of digits, so a long digit string never
        // overflows.
        value = std::min(value * 10 + (text[pos] - '0'), 1000000L);
    }
    return static_cast<int>(negative ? -value : value);
}

// Appends value as printf's "%0<width>d" prints it; the digits of the usual values without
// printf, which a load of many dated records would otherwise call for every field.
void AppendPadded(std::string& out, int value, int width) {
    // Values with four digits or fewer take the fast paths below, and anything else goes to
    // snprintf.
    if (value < 0 || value > 9999) {
        char text[16];
        std::snprintf(text, sizeof text, "%0*d", width, value);
        out += text;
        return;
    }
    if (width == 2 && value < 100) { // the months, days, hours, minutes and seconds
        const char digits[] = {static_cast<char>('0' + value / 10),
                               static_cast<char>('0' + value % 10)};
        out.append(digits, 2);
        return;
    }
    // Fills the width with zeros, then writes the digits from the right. For value 7 and width 4
    // this gives "0000" and then "0007". For 0 the loop does not run and the text stays "0000".
    const int digits = value > 999 ? 4 : value > 99 ? 3 : value > 9 ? 2 : 1;
    const auto size = static_cast<std::size_t>(std::max(width, digits));
    out.append(size, '0');
    for (std::size_t at = out.size(); value > 0; value /= 10) {
        out[--at] = static_cast<char>('0' + value % 10);
    }
}

void AppendDate(std::string& text, const DateTimeValue::Parts& parts, const std::string& order) {
    if (order == "0") {
        AppendPadded(text, parts.month, 2);
        text += '/';
        AppendPadded(text, parts.day, 2);
        text += '/';
        AppendPadded(text, parts.year, 4);
    } else if (order == "2") {
        AppendPadded(text, parts.year, 4);
        text += '/';
        AppendPadded(text, parts.month, 2);
        text += '/';
        AppendPadded(text, parts.day, 2);
    } else {
        AppendPadded(text, parts.day, 2);
        text += '/';
        AppendPadded(text, parts.month, 2);
        text += '/';
        AppendPadded(text, parts.year, 4);
    }
}

void AppendTime(std::string& text, const DateTimeValue::Parts& parts, const std::string& format) {
    const bool twelveHours = format == "0";
    // Hour 0 shows as 12 AM and 13 as 01 PM.
    const int hour12 = parts.hour % 12 == 0 ? 12 : parts.hour % 12;
    AppendPadded(text, twelveHours ? hour12 : parts.hour, 2);
    text += ':';
    AppendPadded(text, parts.minute, 2);
    text += ':';
    AppendPadded(text, parts.second, 2);
    if (twelveHours) {
        text += parts.hour < 12 ? "AM" : "PM";
    }
}

DateTimeValue ParseDate(std::string_view s, const std::string& order) {
    int year = 0;
    int month = 0;
    int day = 0;
    if (order == "0") {
        month = NumberAt(s, 0);
        day = NumberAt(s, 3);
        year = NumberAt(s, 6);
    } else if (order == "2") {
        year = NumberAt(s, 0);
        // A year that reads as 100 or more took four characters, so month and day sit two places
        // further on. For "2024/05/06" the month is read at 5 and the day at 8. For "24/05/06"
        // they are read at 3 and 6.
        const std::size_t k = year >= 100 ? 2 : 0;
        month = NumberAt(s, k + 3);
        day = NumberAt(s, k + 6);
    } else {
        day = NumberAt(s, 0);
        month = NumberAt(s, 3);
        year = NumberAt(s, 6);
    }
    // A two-digit year counts from 1900, so "05/06/24" read in order "0" gives 1924.
    if (year < 100) {
        year += 1900;
    }
    return DateTimeValue::FromDate(year, month, day);
}

DateTimeValue ParseTime(std::string_view s) {
    int hour = NumberAt(s, 0);
    const int minute = NumberAt(s, 3);
    const int second = NumberAt(s, 6);
    // "07:30:00PM" gives 19. A hour of 12 keeps its value for PM, and the next check turns 12 AM
    // into 0.
    if (hour != 12 && s.ends_with("PM")) {
        hour += 12;
    }
    if (hour == 12 && s.ends_with("AM")) {
        hour = 0;
    }
    return DateTimeValue::FromTime(hour, minute, second);
}

} // namespace

DateTimeValue DateTimeValue::FromDateTime(int year, int month, int day, int hour, int minute,
                                          int second) {
    if (!IsPossibleDateTime({year, month, day, hour, minute, second})) {
        return Invalid();
    }
    const long days = DaysFromCivil(year, month, day) - kZeroDate;
    // The time is a fraction of a day: 06:00 is 21600 / 86400 = 0.25.
    const double time = (hour * 3600 + minute * 60 + second) / double(kSecondsPerDay);
    DateTimeValue value;
    // Before the zero date the fraction is taken away, so 29 December 1899 at 06:00 (days -1)
    // becomes -1.25.
    value.m_days = days >= 0 ? static_cast<double>(days) + time : static_cast<double>(days) - time;
    return value;
}

DateTimeValue DateTimeValue::FromDate(int year, int month, int day) {
    return FromDateTime(year, month, day, 0, 0, 0);
}

DateTimeValue DateTimeValue::FromTime(int hour, int minute, int second) {
    return FromDateTime(1899, 12, 30, hour, minute, second);
}

DateTimeValue DateTimeValue::Invalid() {
    DateTimeValue value;
    value.m_valid = false;
    return value;
}

DateTimeValue::Parts DateTimeValue::Split() const {
    if (!m_valid) {
        return {-1, -1, -1, -1, -1, -1};
    }
    // Truncation toward zero splits -1.25 into day -1 and a fraction of 0.25 (21600 seconds,
    // 06:00), which matches the way FromDateTime stored it.
    const double whole = std::trunc(m_days);
    long days = static_cast<long>(whole);
    long seconds = std::lround(std::fabs(m_days - whole) * kSecondsPerDay);
    // Rounding can reach a full day, for example a fraction just below 1. That case moves on to
    // the next day away from zero at 00:00:00.
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        days += m_days < 0 ? -1 : 1;
    }
    Parts parts{};
    CivilFromDays(days + kZeroDate, parts.year, parts.month, parts.day);
    parts.hour = static_cast<int>(seconds / 3600);
    parts.minute = static_cast<int>(seconds / 60 % 60);
    parts.second = static_cast<int>(seconds % 60);
    return parts;
}

int DateTimeValue::Year() const {
    return Split().year;
}
int DateTimeValue::Month() const {
    return Split().month;
}
int DateTimeValue::Day() const {
    return Split().day;
}
int DateTimeValue::Hour() const {
    return Split().hour;
}
int DateTimeValue::Minute() const {
    return Split().minute;
}
int DateTimeValue::Second() const {
    return Split().second;
}

std::string FormatDateTime(const DateTimeValue& value, int kind, const DateLocale& locale) {
    // The kind is checked before validity, so an invalid value of an unknown kind still gives an
    // empty text.
    if (kind != DT_KIND_TIME && kind != DT_KIND_DATE) {
        return {};
    }
    if (!value.IsValid()) {
        return std::string(kInvalidDateTimeText);
    }
    // Built in place: a date or time fits the string's own room, so it costs no allocation.
    std::string text;
    AppendDateTime(text, value.Split(), kind, locale);
    return text;
}

void AppendDateTime(std::string& out, const DateTimeValue::Parts& parts, int kind,
                    const DateLocale& locale) {
    if (kind == DT_KIND_DATE) {
        AppendDate(out, parts, locale.dateOrder);
    } else {
        AppendTime(out, parts, locale.timeFormat);
    }
}

bool IsPossibleDateTime(const DateTimeValue::Parts& parts) {
    return parts.year >= 100 && parts.year <= 9999 && parts.month >= 1 && parts.month <= 12 &&
           parts.day >= 1 && parts.day <= DaysInMonth(parts.year, parts.month) && parts.hour >= 0 &&
           parts.hour <= 23 && parts.minute >= 0 && parts.minute <= 59 && parts.second >= 0 &&
           parts.second <= 59;
}

bool ParseDateTime(std::string_view text, DateTimeValue& value, const DateLocale& locale) {
    if (text.size() < 8) {
        return false;
    }
    // The text "invalid:..." has 'v' at index 2 and 'l' at index 4, so neither branch is taken.
    // The function still returns true and leaves value as it was.
    if (text[2] == '/' || (text[2] != ':' && locale.dateOrder == "2" && text[4] == '/')) {
        value = ParseDate(text, locale.dateOrder);
    } else if (text[2] == ':') {
        value = ParseTime(text);
    }
    return true;
}

} // namespace q415v
