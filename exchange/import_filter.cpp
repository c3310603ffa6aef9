#include "exchange/import_filter.h"

#include "data/date_time.h"
#include "data/sections.h"
#include "keyboard/device_char_filter.h"
#include "texts/interface_codec.h"
#include "texts/typed_char.h"
#include "texts/utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace q415v {
namespace {

bool IsCyrillic(char32_t c) {
    return c >= 0x0400 && c <= 0x04FF;
}

// The device byte of one character, or nothing when the device cannot show it.
std::optional<unsigned char> ComputeFilterChar(char32_t c) {
    const std::optional<unsigned char> typed = TypedCharToByte(c);
    if (!typed || *typed < 32) {
        return std::nullopt;
    }
    unsigned char byte = *typed;
    const KeyboardSide side = IsCyrillic(c) ? KeyboardSide::cyrillic : KeyboardSide::latin;
    return DeviceCharFilter(byte, side) ? std::optional<unsigned char>(byte) : std::nullopt;
}

// The same, from a table for the Latin and Cyrillic blocks, where nearly every character of an
// import lies (the code page look-up behind it searches).
std::optional<unsigned char> FilterChar(char32_t c) {
    constexpr char32_t kTabled = 0x500;
    static const std::array<std::int16_t, kTabled> kBytes = [] {
        std::array<std::int16_t, kTabled> bytes{};
        for (char32_t k = 0; k < kTabled; ++k) {
            const std::optional<unsigned char> byte = ComputeFilterChar(k);
            bytes[k] = byte ? static_cast<std::int16_t>(*byte) : std::int16_t{-1};
        }
        return bytes;
    }();
    if (c >= kTabled) {
        return ComputeFilterChar(c);
    }
    return kBytes[c] < 0 ? std::nullopt
                         : std::optional<unsigned char>(static_cast<unsigned char>(kBytes[c]));
}

// Close device letters for characters the device lacks: Ё as Е, typographic quotes as ",
// dashes as -.
std::optional<char32_t> CloseCharacter(char32_t c) {
    switch (c) {
    case 0x0401:
    case 0x0451:
        return 0x0415;
    case 0x00AB:
    case 0x00BB:
    case 0x201C:
    case 0x201D:
    case 0x201E:
        return U'"';
    case 0x2018:
    case 0x2019:
    case 0x201A:
        return U'\'';
    case 0x2013:
    case 0x2014:
        return U'-';
    default:
        return std::nullopt;
    }
}

struct FilteredText {
    std::string bytes;
    std::string dropped; // UTF-8
};

// A character replaced by a close one, said once per record.
using Replacements = std::vector<std::pair<char32_t, char32_t>>;

FilteredText FilterText(const std::string& utf8, Replacements& replaced) {
    FilteredText result;
    const std::u32string text = DecodeUtf8(utf8).value_or(U"");
    result.bytes.reserve(text.size() + text.size() / 8);
    for (const char32_t c : text) {
        if (c == U'\n') {
            result.bytes += "\r\n"; // line breaks stay: the section file holds them in any field
            continue;
        }
        if (c == U'\r') {
            continue;
        }
        std::optional<unsigned char> byte = FilterChar(c);
        const std::optional<char32_t> close = byte ? std::nullopt : CloseCharacter(c);
        byte = close ? FilterChar(*close) : byte;
        if (!byte) {
            AppendUtf8(result.dropped, c);
            continue;
        }
        result.bytes += static_cast<char>(*byte);
        if (close &&
            std::find(replaced.begin(), replaced.end(), std::pair{c, *close}) == replaced.end()) {
            replaced.emplace_back(c, *close);
        }
    }
    return result;
}

std::string ReplacementNote(const Replacements& replaced) {
    std::string note;
    for (const auto& [from, to] : replaced) {
        std::string pair = "\"";
        AppendUtf8(pair, from);
        pair += "\" became \"";
        AppendUtf8(pair, to);
        note += (note.empty() ? "" : ", ") + pair + "\"";
    }
    return note + ", the device's closest characters";
}

// The PC text of an ISO date or time for kExchangeLocale, or nothing. A date may also be
// written as 17.05.2024, as German and Russian spreadsheets write it.
std::optional<std::string> PcDateOrTime(const std::string& iso, FieldKind kind) {
    if (iso.starts_with(kInvalidDateTimeText)) {
        return iso; // kept as read from a section file, written back as its bytes
    }
    int a = 0, b = 0, c = 0;
    char rest = 0;
    DateTimeValue value;
    if (kind == FieldKind::date &&
        std::sscanf(iso.c_str(), "%4d-%2d-%2d%c", &a, &b, &c, &rest) == 3) {
        value = DateTimeValue::FromDate(a, b, c);
    } else if (kind == FieldKind::date &&
               std::sscanf(iso.c_str(), "%2d.%2d.%4d%c", &a, &b, &c, &rest) == 3) {
        value = DateTimeValue::FromDate(c, b, a);
    } else if (kind == FieldKind::time &&
               (std::sscanf(iso.c_str(), "%2d:%2d%c", &a, &b, &rest) == 2 ||
                std::sscanf(iso.c_str(), "%2d:%2d:%2d%c", &a, &b, &c, &rest) == 3)) {
        value = DateTimeValue::FromTime(a, b, 0);
    } else {
        return std::nullopt;
    }
    if (!value.IsValid()) {
        return std::nullopt;
    }
    return FormatDateTime(value, kind == FieldKind::date ? DT_KIND_DATE : DT_KIND_TIME,
                          kExchangeLocale);
}

// Cuts text fields from the end of the record until it is within the budget.
void FitBudget(std::vector<std::string>& fields, int selector, std::vector<std::string>& notes) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        total += SectionFieldKind(selector, i) == FieldKind::text ? fields[i].size() : 0;
    }
    const auto budget = static_cast<std::size_t>(SectionBySelector(selector).budget);
    if (total <= budget) {
        return;
    }
    notes.push_back("too long: " + std::to_string(total) + " characters where the section takes " +
                    std::to_string(budget));
    std::size_t over = total - budget;
    for (std::size_t i = fields.size(); i-- > 0 && over > 0;) {
        if (SectionFieldKind(selector, i) != FieldKind::text || fields[i].empty()) {
            continue;
        }
        const std::size_t cut = std::min(over, fields[i].size());
        std::size_t keep = fields[i].size() - cut;
        if (keep > 0 && fields[i][keep - 1] == '\r') {
            --keep; // never half a line break
        }
        notes.push_back("field " + std::to_string(i + 1) + " cut: \"" +
                        InterfaceToUtf8(fields[i].substr(keep)) + "\" left out");
        over -= std::min(over, fields[i].size() - keep);
        fields[i].resize(keep);
    }
}

} // namespace

std::optional<FieldList> ToSectionRecord(ImportedRecord& record, int selector) {
    const std::size_t n = SectionFieldCount(selector);
    std::vector<std::string> fields(n);
    Replacements replaced;
    record.fields.resize(n);
    if (SectionOf(selector) == Section::schedule && record.fields[4].empty()) {
        record.fields[4] = record.fields[1]; // the reminder is at the start unless told
    }
    for (std::size_t i = 0; i < n; ++i) {
        const FieldKind kind = SectionFieldKind(selector, i);
        if (kind != FieldKind::text) {
            const std::optional<std::string> pc = PcDateOrTime(record.fields[i], kind);
            if (!pc) {
                record.notes.push_back(
                    "field " + std::to_string(i + 1) + " \"" + record.fields[i] + "\" is no " +
                    (kind == FieldKind::date ? "date (YYYY-MM-DD or DD.MM.YYYY)" : "time (HH:MM)") +
                    "; record not imported");
                return std::nullopt;
            }
            fields[i] = *pc;
            continue;
        }
        const FilteredText text = FilterText(record.fields[i], replaced);
        if (!text.dropped.empty()) {
            record.notes.push_back("field " + std::to_string(i + 1) + ": " + Shown(text.dropped) +
                                   " dropped, the device cannot show it");
        }
        fields[i] = text.bytes;
    }
    if (!replaced.empty()) {
        record.notes.push_back(ReplacementNote(replaced));
    }
    FitBudget(fields, selector, record.notes);
    FieldList result("", "");
    result.SetFields(std::move(fields));
    return result;
}

} // namespace q415v
