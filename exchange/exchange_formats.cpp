#include "exchange/exchange_formats.h"

#include "data/sections.h"
#include "exchange/csv.h"
#include "exchange/icalendar.h"
#include "exchange/plain_text.h"
#include "exchange/vcard.h"

#include <algorithm>
#include <cctype>

namespace q415v {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

std::optional<ExchangeFormat> ParseExchangeFormat(std::string_view name) {
    const std::string lower = Lower(name);
    if (lower == "vcard") {
        return ExchangeFormat::vcard;
    }
    if (lower == "ical" || lower == "icalendar") {
        return ExchangeFormat::icalendar;
    }
    if (lower == "csv") {
        return ExchangeFormat::csv;
    }
    if (lower == "text") {
        return ExchangeFormat::text;
    }
    return std::nullopt;
}

bool FormatFitsSection(ExchangeFormat format, int selector) {
    switch (format) {
    case ExchangeFormat::vcard:
        return IsVCardSection(selector);
    case ExchangeFormat::icalendar:
        return IsCalendarSection(selector);
    case ExchangeFormat::csv:
    case ExchangeFormat::text:
        return IsValidSelector(selector);
    }
    return false;
}

std::string ExportRecords(const RecordStore& store, int selector, ExchangeFormat format,
                          const std::vector<std::string>& captions,
                          std::vector<std::size_t>& skipped) {
    std::vector<ExchangeFields> records;
    records.reserve(store.Count());
    for (const FieldList& record : store.Records()) {
        records.push_back(ToExchangeFields(record, selector));
    }
    switch (format) {
    case ExchangeFormat::vcard:
        return WriteVCards(records, selector);
    case ExchangeFormat::icalendar:
        return WriteCalendar(records, selector, skipped);
    case ExchangeFormat::csv:
        return WriteCsv(records, captions);
    case ExchangeFormat::text:
        return WritePlainText(records, captions);
    }
    return {};
}

ExchangeFormat ImportFormatOf(const std::string& path, std::string_view utf8) {
    const std::string lower = Lower(path);
    if (lower.ends_with(".vcf") || lower.ends_with(".vcard")) {
        return ExchangeFormat::vcard;
    }
    if (lower.ends_with(".ics") || lower.ends_with(".ical")) {
        return ExchangeFormat::icalendar;
    }
    if (lower.ends_with(".csv")) {
        return ExchangeFormat::csv;
    }
    const std::string start = Lower(utf8.substr(0, 16));
    if (start.starts_with("begin:vcard")) {
        return ExchangeFormat::vcard;
    }
    return start.starts_with("begin:vcalendar") ? ExchangeFormat::icalendar : ExchangeFormat::csv;
}

bool ReadImport(std::string_view utf8, ExchangeFormat format, int selector,
                std::vector<ImportedRecord>& records) {
    switch (format) {
    case ExchangeFormat::vcard:
        records = ReadVCards(utf8, selector);
        return true;
    case ExchangeFormat::icalendar:
        return ReadCalendar(utf8, selector, records);
    case ExchangeFormat::csv:
        return ReadCsv(utf8, SectionFieldCount(selector), records);
    case ExchangeFormat::text:
        return false;
    }
    return false;
}

} // namespace q415v
