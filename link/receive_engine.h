#pragma once

#include "data/section_file.h"
#include "link/transfer_observer.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace q415v {

// What a receive brought: the number of records and, when a section file was written, its
// file section code and path (a receive that ended before any frame writes no file).
struct ReceivedSection {
    unsigned count = 0;
    int fileSectionCode = -1;
    std::string path;
};

// How long a receive waits for the device. The window waits without limit (its STOP button
// ends the wait); an unattended command gives up after silenceMs without a byte from the
// device (0: no limit).
struct ReceiveLimits {
    std::uint32_t silenceMs = 0;
    // The most records a receive takes: more than a section file's count can say fail it.
    // Tests set a small limit rather than send 65,536 frames.
    std::size_t maxRecords = kMaxRecordCount;
};

// Fetches the section that the device sends over the open port and replaces that section's
// file; received tells which section that was and how many records came (also when it
// failed). True when the device ended the transfer properly and every frame was good; a lost
// line, a record that the device sent unasked (and that was dropped), the device's give-up or
// the silence limit end it as a failure, told to page through ReportFault. The records wait
// in a file that no way out leaves behind (link/transfer_file.h). A section file it replaces
// becomes the section's sync base (data/sync_base.h). With intoPath the section goes to that
// file instead, which keeps no history and marks no base: the PC does not hold it yet.
bool ReceiveSectionFile(TransferObserver& page, ReceivedSection* received = nullptr,
                        const ReceiveLimits& limits = {}, const std::string& intoPath = {});

} // namespace q415v
