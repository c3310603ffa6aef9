#pragma once

#include "tools/devicesim/section_records.h"

#include <string>
#include <vector>

namespace q415v {

// Edits that the simulated device makes to a section it holds before it sends it, as its user
// would on its keyboard: so that a sync has changes on the device's side to merge.
enum class RecordEditKind { add, change, remove };

struct RecordEdit {
    RecordEditKind kind = RecordEditKind::add;
    std::size_t record = 0;          // 1-based, for change and remove
    std::vector<std::string> fields; // device form, for add and change
};

// Parses the value of --add FIELDS, --change N:FIELDS or --delete N (option without dashes);
// FIELDS are the record's fields separated by '|'. False for anything else.
bool ParseRecordEdit(const std::string& option, const std::string& value, RecordEdit& edit);

// Applies the edits in order: an added record goes to the end. False with a reason when a
// record number is out of range or a record does not fit; records is then unchanged.
bool ApplyRecordEdits(const std::vector<RecordEdit>& edits, SectionRecords& records,
                      std::string& error);

} // namespace q415v
