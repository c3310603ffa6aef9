/*
 * Converts records from the PC form of section files into the exchange form that the calendar,
 * card and plain-text writers take, and shortens values for report lines. ToExchangeFields walks
 * the section's fields and picks the conversion by each field's kind. The date and time helpers
 * pass any text that is not in PC shape through unchanged.
 */
#include "exchange/exchange_record.h"

#include "data/sections.h"
#include "texts/interface_codec.h"

namespace q415v {
namespace {

bool IsPcDate(const std::string& text) {
    return text.size() == 10 && text[4] == '/' && text[7] == '/';
}

bool IsPcTime(const std::string& text) {
    return text.size() == 8 && text[2] == ':' && text[5] == ':';
}

// Device text in PC form to UTF-8 with LF line breaks.
std::string TextToUtf8(const std::string& pcText) {
    std::string text = InterfaceToUtf8(pcText);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // CR LF counts as one break, because the index also skips the LF that follows a CR. So
            // "a\r\nb" and "a\rb" both become "a\nb".
            i += i + 1 < text.size() && text[i + 1] == '\n' ? 1 : 0;
        } else {
            out += text[i];
        }
    }
    return out;
}

constexpr std::size_t kShownCharacters = 60;

} // namespace

std::string Cut(std::string_view name) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // A byte of the form 10xxxxxx continues a UTF-8 character, so only lead bytes are counted.
        // The cut falls just before the lead byte of the 61st character, which keeps 60 whole
        // characters.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80 &&
            ++characters > kShownCharacters) {
            return std::string(name.substr(0, i)) + "…";
        }
    }
    return std::string(name);
}

std::string Shown(std::string_view value) {
    const std::string cut = Cut(value);
    return "\"" + cut + "\"" +
           (cut.size() == value.size() ? "" : " (" + std::to_string(value.size()) + " bytes)");
}

std::string IsoDate(const std::string& pcDate) {
    if (!IsPcDate(pcDate)) {
        return pcDate;
    }
    // For example, 2024/05/17 gives 2024-05-17: the year, then the two digits after each slash.
    return pcDate.substr(0, 4) + '-' + pcDate.substr(5, 2) + '-' + pcDate.substr(8, 2);
}

std::string IsoTime(const std::string& pcTime) {
    // 09:30:00 keeps its first five bytes, 09:30, so the seconds are dropped.
    return IsPcTime(pcTime) ? pcTime.substr(0, 5) : pcTime;
}

ExchangeFields ToExchangeFields(const FieldList& record, int selector) {
    const std::size_t n = SectionFieldCount(selector);
    ExchangeFields fields(n);
    // A record shorter than its section leaves the remaining fields empty, and fields beyond the
    // section's count are ignored.
    for (std::size_t i = 0; i < n && i < record.Count(); ++i) {
        const std::string text(record.Field(i));
        switch (SectionFieldKind(selector, i)) {
        case FieldKind::date:
            fields[i] = IsoDate(text);
            break;
        case FieldKind::time:
            fields[i] = IsoTime(text);
            break;
        case FieldKind::text:
            fields[i] = TextToUtf8(text);
            break;
        }
    }
    return fields;
}

} // namespace q415v
