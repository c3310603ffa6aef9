#pragma once

#include "exchange/exchange_record.h"

#include <string>
#include <vector>

namespace q415v {

// Plain text for reading and printing: each record as "caption: value" lines (a value of
// several lines indented below its caption), records separated by an empty line.
std::string WritePlainText(const std::vector<ExchangeFields>& records,
                           const std::vector<std::string>& captions);

} // namespace q415v
