#pragma once

#include "data/field_list.h"

#include <cstddef>
#include <vector>

namespace q415v {

enum class RecordChangeKind { added, removed, changed };

// One difference between two record lists: a record of the old list removed (oldIndex), a
// record of the new list added (newIndex), or an old record changed into a new one (both).
struct RecordChange {
    RecordChangeKind kind;
    std::size_t oldIndex = 0;
    std::size_t newIndex = 0;
};

// The differences between two record lists in store order, records compared by their fields.
// The records both keep in the same order are matched (a longest common subsequence); a
// removed record that is followed by an added one at the same place counts as changed.
// Lists too long to match whole beyond their common start and end are compared by position.
std::vector<RecordChange> DiffRecords(const std::vector<FieldList>& oldRecords,
                                      const std::vector<FieldList>& newRecords);

} // namespace q415v
