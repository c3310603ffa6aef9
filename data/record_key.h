#pragma once

#include <string>
#include <string_view>

namespace q415v {

// The part of a record's body that names it, for pairing a changed record with its earlier
// version: the name of a telephone book entry, the title of a memo, date and text of an
// anniversary or a schedule entry (without its times), date and first text of an account book
// entry, the headword of a dictionary entry. Fields as in the body: separated by 0xF0.
std::string RecordKey(int selector, std::string_view body);

} // namespace q415v
