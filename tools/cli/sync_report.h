#pragma once

#include "data/section_merge.h"

#include <ostream>
#include <string>

namespace q415v::cli {

// A record as it follows its length byte, on one line as q415v-cli dump prints it.
std::string RawRecordLine(int selector, const std::string& record);

// What a sync merged: each side's additions, changes and deletions, the changes both made
// alike, each conflict with its versions, and the merged count.
void PrintSyncReport(int selector, const SectionMerge& merge, SyncPreference preference,
                     std::ostream& out);

} // namespace q415v::cli
