#pragma once

#include <string>
#include <string_view>

namespace q415v::cli {

// One field as UTF-8 on one line: the interface encoding decoded, with \\, \t, \r and \n
// escaped and every other control byte (and a byte without a character) as \xHH.
std::string EscapeField(std::string_view bytes);

} // namespace q415v::cli
