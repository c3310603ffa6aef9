#pragma once

#include "data/record_store.h"
#include "exchange/exchange_record.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace q415v {

enum class ExchangeFormat { vcard, icalendar, csv, text };

// "vcard", "ical" or "icalendar", "csv", "text"; nothing for any other name.
std::optional<ExchangeFormat> ParseExchangeFormat(std::string_view name);

// vCard for the telephone books, iCalendar for the anniversaries and the schedule, CSV and
// text for every section.
bool FormatFitsSection(ExchangeFormat format, int selector);

// The records of a section loaded with kExchangeLocale in the format; captions are the field
// captions in UTF-8. Records an iCalendar cannot hold (no valid date) are numbered in skipped.
std::string ExportRecords(const RecordStore& store, int selector, ExchangeFormat format,
                          const std::vector<std::string>& captions,
                          std::vector<std::size_t>& skipped);

// The format of a file to import: by its name's extension (.vcf, .ics, .csv), else by its
// first line (BEGIN:VCARD, BEGIN:VCALENDAR), else CSV.
ExchangeFormat ImportFormatOf(const std::string& path, std::string_view utf8);

// The records of an import file in UTF-8; false when it cannot be read as the format.
bool ReadImport(std::string_view utf8, ExchangeFormat format, int selector,
                std::vector<ImportedRecord>& records);

} // namespace q415v
