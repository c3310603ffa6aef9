#include "data/device_dates.h"

#include "data/sections.h"

#include <ctime>

namespace q415v {
namespace {

constexpr int kAnniversaries = 4;
constexpr int kSchedule = 5;
constexpr std::size_t kScheduleTimes[] = {1, 2, 4};

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The packed numbers of a field, or nothing when it is not exactly `count` packed bytes.
std::optional<std::array<int, 4>> Unpack(const std::string& field, std::size_t count) {
    if (field.size() != count) {
        return std::nullopt;
    }
    std::array<int, 4> numbers{};
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<int> number = UnpackDigits(field[i]);
        if (!number) {
            return std::nullopt;
        }
        numbers[i] = *number;
    }
    return numbers;
}

DateTimeValue DeviceDate(const std::string& field, int selector, int currentYear) {
    if (selector == kAnniversaries) {
        const auto md = Unpack(field, 2);
        if (!md) {
            return DateTimeValue::Invalid();
        }
        int year = currentYear;
        while ((*md)[0] == 2 && (*md)[1] == 29 && !IsLeapYear(year) && year < 9999) {
            ++year;
        }
        return DateTimeValue::FromDate(year, (*md)[0], (*md)[1]);
    }
    const auto ymd = Unpack(field, 4);
    if (!ymd) {
        return DateTimeValue::Invalid();
    }
    return DateTimeValue::FromDate((*ymd)[0] * 100 + (*ymd)[1], (*ymd)[2], (*ymd)[3]);
}

DateTimeValue DeviceTime(const std::string& field) {
    const auto hm = Unpack(field, 2);
    return hm ? DateTimeValue::FromTime((*hm)[0], (*hm)[1], 0) : DateTimeValue::Invalid();
}

// Parses text into the working value when it gives a valid date or time.
void ParseInto(const std::string& text, DateTimeValue& working, const DateLocale& locale) {
    DateTimeValue parsed = working;
    if (ParseDateTime(text, parsed, locale) && parsed.IsValid()) {
        working = parsed;
    }
}

} // namespace

char PackDigits(int value) {
    return static_cast<char>((value / 10 + 1) * 16 + (value % 10 + 1));
}

std::optional<int> UnpackDigits(char byte) {
    const int high = static_cast<unsigned char>(byte) >> 4;
    const int low = static_cast<unsigned char>(byte) & 0x0F;
    if (high < 1 || high > 10 || low < 1 || low > 10) {
        return std::nullopt;
    }
    return (high - 1) * 10 + (low - 1);
}

int CurrentYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

void DecodeDeviceDates(FieldList& record, int selector, const DateLocale& locale, int currentYear) {
    if (!IsDatedSection(selector)) {
        return;
    }
    std::string* date = record.Field(0);
    if (date == nullptr) {
        return;
    }
    *date = FormatDateTime(DeviceDate(*date, selector, currentYear), DT_KIND_DATE, locale);
    if (selector != kSchedule) {
        return;
    }
    for (std::size_t index : kScheduleTimes) {
        std::string* time = record.Field(index);
        if (time == nullptr) {
            return;
        }
        *time = FormatDateTime(DeviceTime(*time), DT_KIND_TIME, locale);
    }
}

void EncodeDeviceDates(FieldList& record, int selector, const DateLocale& locale) {
    if (!IsDatedSection(selector)) {
        return;
    }
    DateTimeValue working;
    std::string* date = record.Field(0);
    if (date == nullptr) {
        return;
    }
    ParseInto(*date, working, locale);
    const int year = working.Year();
    *date = selector == kAnniversaries
                ? std::string()
                : std::string{PackDigits(year / 100), PackDigits(year % 100)};
    *date += PackDigits(working.Month());
    *date += PackDigits(working.Day());
    if (selector != kSchedule) {
        return;
    }
    for (std::size_t index : kScheduleTimes) {
        std::string* time = record.Field(index);
        if (time == nullptr) {
            return;
        }
        ParseInto(*time, working, locale);
        *time = {PackDigits(working.Hour()), PackDigits(working.Minute())};
    }
}

} // namespace q415v
