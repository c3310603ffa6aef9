#include "data/device_dates.h"

#include "data/sections.h"

#include <array>
#include <ctime>
#include <utility>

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

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Field bytes that are not the device form of a date or time (another size, no packed digits,
// an impossible value, or no bytes at all) are shown as "invalid:" and their bytes in
// upper-case hex, so that saving the record writes them back as they came. The text has
// letters at index 2 and 4, so ParseDateTime never reads it as a date or time.
std::string KeptBytesText(const std::string& field) {
    std::string text = std::string(kInvalidDateTimeText) + ':';
    for (char byte : field) {
        const unsigned char b = static_cast<unsigned char>(byte);
        text += kHexDigits[b >> 4];
        text += kHexDigits[b & 0x0F];
    }
    return text;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// The bytes a text made by KeptBytesText stands for.
std::optional<std::string> KeptBytes(const std::string& text) {
    const std::size_t prefix = kInvalidDateTimeText.size() + 1;
    if (text.size() < prefix || (text.size() - prefix) % 2 != 0 ||
        !text.starts_with(kInvalidDateTimeText) || text[prefix - 1] != ':') {
        return std::nullopt;
    }
    std::string bytes;
    for (std::size_t i = prefix; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// The PC text of a field's bytes that decode to value.
std::string DecodedText(const std::string& field, const DateTimeValue& value, int kind,
                        const DateLocale& locale) {
    return value.IsValid() ? FormatDateTime(value, kind, locale) : KeptBytesText(field);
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
    *date = DecodedText(*date, DeviceDate(*date, selector, currentYear), DT_KIND_DATE, locale);
    if (selector != kSchedule) {
        return;
    }
    for (std::size_t index : kScheduleTimes) {
        std::string* time = record.Field(index);
        if (time == nullptr) {
            return;
        }
        *time = DecodedText(*time, DeviceTime(*time), DT_KIND_TIME, locale);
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
    if (std::optional<std::string> kept = KeptBytes(*date)) {
        *date = std::move(*kept);
    } else {
        ParseInto(*date, working, locale);
        const int year = working.Year();
        *date = selector == kAnniversaries
                    ? std::string()
                    : std::string{PackDigits(year / 100), PackDigits(year % 100)};
        *date += PackDigits(working.Month());
        *date += PackDigits(working.Day());
    }
    if (selector != kSchedule) {
        return;
    }
    for (std::size_t index : kScheduleTimes) {
        std::string* time = record.Field(index);
        if (time == nullptr) {
            return;
        }
        if (std::optional<std::string> kept = KeptBytes(*time)) {
            *time = std::move(*kept);
            continue;
        }
        ParseInto(*time, working, locale);
        *time = {PackDigits(working.Hour()), PackDigits(working.Minute())};
    }
}

} // namespace q415v
