#pragma once

#include "data/field_list.h"

#include <string>
#include <string_view>

namespace q415v::cli {

// One field as UTF-8 on one line: the interface encoding decoded, with \\, \t, \r and \n
// escaped and every other control byte (and a byte without a character) as \xHH.
std::string EscapeField(std::string_view bytes);

// A record on one line: its escaped fields separated by a TAB.
std::string RecordLine(const FieldList& record);

} // namespace q415v::cli
