#pragma once

#include "data/field_list.h"
#include "exchange/exchange_record.h"

#include <optional>

namespace q415v {

// Turns a record read from elsewhere into a record of the section in PC form (dates for
// kExchangeLocale). Each text field passes the character filter of typing: lower case to
// upper case, accents folded, Ä Ö Ü ß to their device codes; a Cyrillic letter is taken on
// the Cyrillic side, anything else on the Latin side. A character the device lacks becomes
// its closest device letter where there is one (Ё as Е, «»„“ as ", – — as -; said once per
// record), other characters the device cannot show are dropped, line breaks stay (as CR LF),
// and a record over its section's length budget is cut from its end; each is said in the
// record's notes. Nothing when a date or time cannot be read (the record cannot be mapped;
// the note says why).
std::optional<FieldList> ToSectionRecord(ImportedRecord& record, int selector);

} // namespace q415v
