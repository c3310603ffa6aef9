#pragma once

#include "data/field_list.h"
#include "platform/date_locale.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace q415v {

// A record as the exchange formats see it: exactly n fields of its section, each as UTF-8
// with a line break as LF, a date as 2024-05-17 and a time as 09:30 (ISO 8601). A date or
// time field whose bytes hold no valid value keeps the "invalid:" text of the section file
// reader.
using ExchangeFields = std::vector<std::string>;

// One record read from a file elsewhere, with the line it starts on.
struct ImportedRecord {
    std::size_t line = 0;
    ExchangeFields fields;
    std::vector<std::string> notes; // what did not fit the section, said for the user
};

// Where a reader hands what it reads, as it reads it, so that no file is held as records
// twice: notes about the file as a whole (encoding, columns, components not imported), and
// each record, whose answer false stops the reading.
struct ImportSink {
    std::function<void(const std::string&)> note;
    std::function<bool(ImportedRecord&&)> record;
};

// The date settings that section files are read and written with for the exchange formats:
// year first with four digits and a 24-hour clock, close to ISO 8601 whatever the user's
// locale is.
inline const DateLocale kExchangeLocale{"2", "1"};

// The fields of a record in PC form read with kExchangeLocale.
ExchangeFields ToExchangeFields(const FieldList& record, int selector);

// A value quoted for a report line, cut after 60 characters (never inside a UTF-8 character)
// so that a photo or a long note does not flood the terminal.
std::string Shown(std::string_view value);
// A name for a report line (a property, a column, a component) cut the same way, unquoted.
std::string Cut(std::string_view name);

// The ISO forms of a PC date text ("2024/05/17") and time text ("09:30:00"); other texts
// stay as they are.
std::string IsoDate(const std::string& pcDate);
std::string IsoTime(const std::string& pcTime);

} // namespace q415v
