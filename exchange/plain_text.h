#pragma once

#include "exchange/exchange_record.h"

#include <string>
#include <vector>

namespace q415v {

// Plain text for reading and printing: each record as "caption: value" lines (a value of
// several lines indented below its caption), records separated by an empty line (before
// every record but the first).
std::string PlainTextRecord(const ExchangeFields& record, const std::vector<std::string>& captions,
                            bool first);

} // namespace q415v
