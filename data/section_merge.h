#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace q415v {

// The two-way merge of a sync: the base (what the device and the PC both held after their last
// exchange), the device's section as it sends it now and the PC's section file, each a list of
// records as they follow their length byte in a section file (the per-record byte, then the
// body). Records are compared by their bodies: the byte after the length byte does not travel
// from the PC, so the device's copy of a record may hold another value there.

// Who wins a record that both sides changed differently; by default both versions stay.
enum class SyncPreference { keepBoth, pc, device };

// A record that the two sides changed differently, or that one side deleted and the other
// changed: each version, absent where that side deleted the record.
struct SyncConflict {
    std::string base;
    std::optional<std::string> device;
    std::optional<std::string> pc;
};

// What one side did since the base.
struct SideChanges {
    std::size_t added = 0;
    std::size_t changed = 0;
    std::size_t deleted = 0;
};

enum class MergeStatus {
    merged,
    tooManyRecords, // the merged section holds more than 65,535 records
    recordTooLong,  // a record (record) does not fit its length byte
};

struct SectionMerge {
    MergeStatus status = MergeStatus::merged;
    std::vector<std::string> records; // the merged section, empty unless merged
    SideChanges device;
    SideChanges pc;
    std::size_t changedAlike = 0; // records both sides changed the same way (taken once)
    std::vector<SyncConflict> conflicts;
    std::size_t record = 0;
};

// Merges by the rules of a sync:
// - a record added on either side is added; one added on both sides alike is taken once;
// - a record deleted on one side and unchanged on the other is deleted;
// - a record changed on one side only takes that change; changed alike on both, once;
// - changed differently on both sides, or deleted on one side and changed on the other, is a
//   conflict: preference decides, or both versions stay, the device's first.
// The result follows the device's order; a record that only the PC holds follows the record it
// follows on the PC, after the records that only the device holds there. Where a record is the
// same on both sides the PC's bytes are taken, so an unchanged section merges into the very
// bytes of its file. A changed record is paired with its base by its section's key field
// (data/record_key.h).
// choices decide conflicts one by one, in the order a merge of the same sections reports
// them; preference decides those beyond.
SectionMerge MergeSections(int selector, const std::vector<std::string>& base,
                           const std::vector<std::string>& device,
                           const std::vector<std::string>& pc, SyncPreference preference,
                           const std::vector<SyncPreference>& choices = {});

} // namespace q415v
