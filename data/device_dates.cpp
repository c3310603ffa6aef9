#include "data/device_dates.h"

#include "data/sections.h"

#include <algorithm>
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
std::optional<std::array<int, 4>> Unpack(std::string_view field, std::size_t count) {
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

// The parts of a possible date or time, or nothing.
std::optional<DateTimeValue::Parts> ValidParts(const DateTimeValue::Parts& parts) {
    return IsPossibleDateTime(parts) ? std::optional(parts) : std::nullopt;
}

std::optional<DateTimeValue::Parts> DeviceDate(std::string_view field, int selector,
                                               int currentYear) {
    if (selector == kAnniversaries) {
        const auto md = Unpack(field, 2);
        if (!md) {
            return std::nullopt;
        }
        int year = currentYear;
        while ((*md)[0] == 2 && (*md)[1] == 29 && !IsLeapYear(year) && year < 9999) {
            ++year;
        }
        return ValidParts({year, (*md)[0], (*md)[1], 0, 0, 0});
    }
    const auto ymd = Unpack(field, 4);
    if (!ymd) {
        return std::nullopt;
    }
    return ValidParts({(*ymd)[0] * 100 + (*ymd)[1], (*ymd)[2], (*ymd)[3], 0, 0, 0});
}

std::optional<DateTimeValue::Parts> DeviceTime(std::string_view field) {
    const auto hm = Unpack(field, 2);
    if (!hm) {
        return std::nullopt;
    }
    return ValidParts({1899, 12, 30, (*hm)[0], (*hm)[1], 0});
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Field bytes that are not the device form of a date or time (another size, no packed digits,
// an impossible value, or no bytes at all) are shown as "invalid:" and their bytes in
// upper-case hex, so that saving the record writes them back as they came. The text has
// letters at index 2 and 4, so ParseDateTime never reads it as a date or time.
void AppendKeptBytesText(std::string_view field, std::string& out) {
    out += kInvalidDateTimeText;
    out += ':';
    for (char byte : field) {
        const unsigned char b = static_cast<unsigned char>(byte);
        out += kHexDigits[b >> 4];
        out += kHexDigits[b & 0x0F];
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// The bytes a text made by AppendKeptBytesText stands for.
std::optional<std::string> KeptBytes(std::string_view text) {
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

// Appends the PC text of a field's bytes that decode to parts, or that keeps them when they do
// not.
void AppendDecodedText(std::string_view field, const std::optional<DateTimeValue::Parts>& parts,
                       int kind, const DateLocale& locale, std::string& out) {
    if (parts) {
        AppendDateTime(out, *parts, kind, locale);
    } else {
        AppendKeptBytesText(field, out);
    }
}

// Parses text into the working value when it gives a valid date or time.
void ParseInto(std::string_view text, DateTimeValue& working, const DateLocale& locale) {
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

bool AppendDecodedField(std::string_view bytes, int selector, std::size_t index,
                        const DateLocale& locale, int currentYear, std::string& out) {
    if (index == 0 && IsDatedSection(selector)) {
        AppendDecodedText(bytes, DeviceDate(bytes, selector, currentYear), DT_KIND_DATE, locale,
                          out);
        return true;
    }
    if (selector == kSchedule &&
        std::ranges::find(kScheduleTimes, index) != std::end(kScheduleTimes)) {
        AppendDecodedText(bytes, DeviceTime(bytes), DT_KIND_TIME, locale, out);
        return true;
    }
    return false;
}

void DecodeDeviceDates(FieldList& record, int selector, const DateLocale& locale, int currentYear) {
    // The date and time fields come first, so a record that lacks one lacks those after it.
    std::string text;
    for (std::size_t i = 0; i < record.Count(); ++i) {
        text.clear();
        if (AppendDecodedField(record.Field(i), selector, i, locale, currentYear, text)) {
            record.SetField(i, text);
        }
    }
}

void EncodeDeviceDates(FieldList& record, int selector, const DateLocale& locale) {
    if (!IsDatedSection(selector) || record.Count() == 0) {
        return;
    }
    // Gathered first and changed at once, so that the record's buffer is rebuilt once.
    std::array<std::string, 1 + std::size(kScheduleTimes)> bytes;
    std::array<FieldChange, bytes.size()> changes;
    std::size_t changed = 0;
    DateTimeValue working;
    const std::string_view date = record.Field(0);
    if (std::optional<std::string> kept = KeptBytes(date)) {
        bytes[0] = std::move(*kept);
    } else {
        ParseInto(date, working, locale);
        const int year = working.Year();
        if (selector != kAnniversaries) {
            bytes[0] = {PackDigits(year / 100), PackDigits(year % 100)};
        }
        bytes[0] += PackDigits(working.Month());
        bytes[0] += PackDigits(working.Day());
    }
    changes[changed++] = {0, bytes[0]};
    for (std::size_t index : kScheduleTimes) {
        if (selector != kSchedule || index >= record.Count()) {
            break;
        }
        const std::string_view time = record.Field(index);
        std::string& encoded = bytes[changed];
        if (std::optional<std::string> kept = KeptBytes(time)) {
            encoded = std::move(*kept);
        } else {
            ParseInto(time, working, locale);
            encoded = {PackDigits(working.Hour()), PackDigits(working.Minute())};
        }
        changes[changed++] = {index, encoded};
    }
    record.Change(std::span(changes.data(), changed));
}

} // namespace q415v
