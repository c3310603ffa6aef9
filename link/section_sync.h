#pragma once

#include "data/raw_section.h"
#include "data/sync_base.h"
#include "link/receive_engine.h"
#include "link/transfer_observer.h"

#include <string>
#include <vector>

namespace q415v {

// The steps of a sync that the window and q415v-cli share: the three versions it merges, the
// device's section received beside the base, and the merge written over the PC's file.
struct SyncSides {
    int selector = 0;
    std::string path;    // the PC's section file
    std::string pcBytes; // as read, to see whether it changed meanwhile
    bool pcMissing = false;
    SyncBaseState baseState = SyncBaseState::none;
    RawSection pc;
    RawSection base;
    RawSection device;
};

// Reads the PC's section file and the base of selector. A missing file is an empty section
// whose base is not used: every record the device holds then stays. A base that cannot be read
// counts as none (baseState unreadable), which merges as on a first sync and loses nothing.
// invalid or damaged for a PC file that cannot be merged.
RawSectionRead ReadSyncSides(int selector, SyncSides& sides);

enum class DeviceSideResult {
    received,
    failed,       // the receive failed or was stopped (page heard why)
    fileError,    // the copy could not be written or read (page showed its file error)
    otherSection, // the device sent another section: nothing was changed
};

// Receives the device's section into a file beside the base, reads it into sides.device and
// removes the file. sentSelector tells which section came (0 when the device sent none: an
// empty section is taken as the one asked for).
DeviceSideResult ReceiveDeviceSide(TransferObserver& page, SyncSides& sides,
                                   const ReceiveLimits& limits, int& sentSelector);

enum class MergedWrite {
    written,
    unchanged,        // the merge is the PC's file as it is: nothing written
    changedMeanwhile, // the PC's file is no longer what was read: nothing written
    failed,           // error tells why; the file is unchanged
};

// Writes the merged records over the PC's file, the file replaced kept in its history.
MergedWrite WriteMergedSection(const SyncSides& sides, const std::vector<std::string>& records,
                               int& error);

} // namespace q415v
