#pragma once

#include "data/record_store.h"
#include "exchange/exchange_record.h"
#include "texts/text_encoding.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace q415v {

enum class ExchangeFormat { vcard, icalendar, csv, text };

// "vcard", "ical" or "icalendar", "csv", "text"; nothing for any other name.
std::optional<ExchangeFormat> ParseExchangeFormat(std::string_view name);

// vCard for the telephone books, iCalendar for the anniversaries and the schedule, CSV and
// text for every section; both ways (text is written only).
bool FormatFitsSection(ExchangeFormat format, int selector);

// The sections a format fits, for a message: "sections 1 and 2 (the telephone books)".
std::string SectionsFitting(ExchangeFormat format);

// vCard and iCalendar can be written one card or event per file (a vdir folder).
bool FormatHasItems(ExchangeFormat format);

// A record left out of an export: its number (from 1) and why.
struct SkippedRecord {
    std::size_t number;
    std::string reason;
};

// Writes the records of a section loaded with kExchangeLocale in the format, piece by piece
// as they are made (write gets each piece in order); captions are the field captions in
// UTF-8. Records a calendar cannot hold (a date or time that is no real one) are left out and
// listed in skipped.
void ExportRecords(const RecordStore& store, int selector, ExchangeFormat format,
                   const std::vector<std::string>& captions,
                   const std::function<void(std::string_view)>& write,
                   std::vector<SkippedRecord>& skipped);

// The same, one whole vCard or iCalendar file per record, handed to put with its UID.
void ExportItems(const RecordStore& store, int selector, ExchangeFormat format,
                 const std::function<void(const std::string& uid, std::string_view)>& put,
                 std::vector<SkippedRecord>& skipped);

// The format of a file to import: by its name's extension (.vcf, .ics, .csv), else by its
// first line (BEGIN:VCARD, BEGIN:VCALENDAR), else CSV.
ExchangeFormat ImportFormatOf(const std::string& path, std::string_view utf8);

// The encoding of an import file's bytes: a byte order mark, else UTF-8 when valid, else the
// CHARSET a vCard declares, else told by the text; how says which of them decided.
TextEncoding ImportEncodingOf(std::string_view bytes, std::string& how);

// The records of an import file in UTF-8, handed to sink one by one as they are read (a
// format that does not fit the section gives none); captionSets are the section's field
// captions in every interface language (UTF-8, for CSV headers). The problem why the file
// cannot be read as the format, or nothing.
std::optional<std::string> ReadImport(std::string_view utf8, ExchangeFormat format, int selector,
                                      const std::vector<std::vector<std::string>>& captionSets,
                                      const ImportSink& sink);

} // namespace q415v
