#pragma once

#include "exchange/exchange_record.h"

#include <string>
#include <string_view>
#include <vector>

namespace q415v {

// CSV (RFC 4180): a header row of the field captions, then one row per record; fields with a
// comma, a quote or a line break are quoted, quotes doubled, CRLF after each row.
std::string CsvRow(const std::vector<std::string>& fields);

// How a CSV file was read, for the report.
struct CsvReading {
    char separator = ',';
    std::vector<std::string> notes; // the columns used and not used, or "by position"
};

// The rows after the header row as records of the section, at most limit of them. The
// separator is the one of comma, semicolon and TAB that the header row holds most of; blank
// rows are skipped; a lone CR ends a row as CRLF and LF do. The header row names the columns
// (see csv_columns.h); without a usable header the columns are taken by position. False
// when a quoted field never ends.
bool ReadCsv(std::string_view utf8, int selector,
             const std::vector<std::vector<std::string>>& captionSets, std::size_t limit,
             std::vector<ImportedRecord>& records, CsvReading& reading);

} // namespace q415v
