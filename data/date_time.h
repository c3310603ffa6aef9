#pragma once

#include "platform/date_locale.h"

#include <string>
#include <string_view>

namespace q415v {

// A point in time with a validity status, held as days since 30 December 1899 (the zero
// date); a time of day alone is that time on the zero date. Dates before the zero date keep
// the time as a positive fraction below the day (-1.25 is 29 December 1899, 06:00), and the
// years 100 to 9999 can be held.
class DateTimeValue {
public:
    // The zero date at 00:00:00, valid.
    DateTimeValue() = default;

    // An impossible date or time (month 13, hour 25, 31 April) gives an invalid value.
    static DateTimeValue FromDateTime(int year, int month, int day, int hour, int minute,
                                      int second);
    static DateTimeValue FromDate(int year, int month, int day);
    static DateTimeValue FromTime(int hour, int minute, int second);
    static DateTimeValue Invalid();

    bool IsValid() const { return m_valid; }
    double Days() const { return m_days; }

    // Parts of the value; -1 when it is invalid.
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;

    // All parts at once, for a caller that needs several (each accessor above splits anew).
    struct Parts {
        int year, month, day, hour, minute, second;
    };
    Parts Split() const;

    bool operator==(const DateTimeValue& other) const = default;

private:
    double m_days = 0.0;
    bool m_valid = true;
};

inline constexpr int DT_KIND_TIME = 1;
inline constexpr int DT_KIND_DATE = 2;

// What stands for a value that holds no valid date or time. It is shorter than eight
// characters, so ParseDateTime never reads it as a date or time.
inline constexpr std::string_view kInvalidDateTimeText = "invalid";

// Date: "%m/%d/%Y" for order "0", "%Y/%m/%d" for order "2", else "%d/%m/%Y" (four-digit year).
// Time: "%I:%M:%S%p" (AM/PM) for time format "0", else "%H:%M:%S". Any other kind: empty.
std::string FormatDateTime(const DateTimeValue& value, int kind, const DateLocale& locale);
// The same for the parts of a valid value, appended to out: for a caller that has them
// already (a load of many dated records). kind is DT_KIND_DATE or DT_KIND_TIME.
void AppendDateTime(std::string& out, const DateTimeValue::Parts& parts, int kind,
                    const DateLocale& locale);

// Whether the parts make a date and time a DateTimeValue can hold (FromDateTime's check).
bool IsPossibleDateTime(const DateTimeValue::Parts& parts);

// Reads a date ("/" at index 2, or at index 4 for a year-first locale with a four-digit year)
// or a time (":" at index 2) into value. False, with value unchanged, for texts shorter than
// eight characters; a text of eight or more that is neither leaves value unchanged.
bool ParseDateTime(std::string_view text, DateTimeValue& value, const DateLocale& locale);

} // namespace q415v
