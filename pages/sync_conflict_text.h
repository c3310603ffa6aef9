#pragma once

#include "data/section_merge.h"

#include <optional>
#include <string>

namespace q415v {

// One version of a conflicting record as the sync's conflict dialog shows it: its fields in PC
// form (code tables, dates in the user's locale), separated by " | ", in the interface
// encoding; deletedText where that side deleted the record.
std::string ConflictVersionText(int selector, const std::optional<std::string>& record,
                                const std::string& deletedText);

} // namespace q415v
