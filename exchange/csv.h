#pragma once

#include "exchange/exchange_record.h"

#include <string>
#include <string_view>
#include <vector>

namespace q415v {

// CSV (RFC 4180): a header row of the field captions, then one row per record; fields with a
// comma, a quote or a line break are quoted, quotes doubled, CRLF after each row.
std::string WriteCsv(const std::vector<ExchangeFields>& records,
                     const std::vector<std::string>& captions);

// The rows after the header row as records of n fields; a row with more fields than the
// section has names the ones not kept in its notes. False when a quoted field never ends.
bool ReadCsv(std::string_view utf8, std::size_t n, std::vector<ImportedRecord>& records);

} // namespace q415v
