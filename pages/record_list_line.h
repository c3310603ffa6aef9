#pragma once

#include "data/field_list.h"

#include <string>

namespace q415v {

// The record list's line for a record: the field the list shows, with every CR and LF turned
// into a space; empty when the record lacks that field.
std::string RecordListLine(const FieldList& record, int displayField);

} // namespace q415v
