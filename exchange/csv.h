#pragma once

#include "exchange/exchange_record.h"

#include <string>
#include <string_view>
#include <vector>

namespace q415v {

// CSV (RFC 4180): a header row of the field captions, then one row per record; fields with a
// comma, a quote or a line break are quoted, quotes doubled, CRLF after each row.
std::string CsvRow(const std::vector<std::string>& fields);

// The rows after the header row as records of the section, handed to sink one by one. The
// separator is the one of comma, semicolon and TAB that the header row holds most of; blank
// rows are skipped; a lone CR ends a row as CRLF and LF do. The header row names the columns
// (see csv_columns.h); without a usable header the columns are taken by position. The sink's
// notes say which separator and which columns were used. False when a quoted field never
// ends.
bool ReadCsv(std::string_view utf8, int selector,
             const std::vector<std::vector<std::string>>& captionSets, const ImportSink& sink);

} // namespace q415v
