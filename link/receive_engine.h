#pragma once

#include "link/transfer_observer.h"

#include <cstddef>
#include <string>

namespace q415v {

inline constexpr std::size_t FrameBufferSize = 300;

// What a receive brought: the number of records and, when a section file was written, its
// file section code and path (a receive that ended before any frame writes no file).
struct ReceivedSection {
    unsigned count = 0;
    int fileSectionCode = -1;
    std::string path;
};

// Fetches the section that the device sends over the open port and replaces that section's
// file. Overwrites the current section selector with the received section (the caller
// restores it). True when the device ended the transfer and every frame was good.
bool ReceiveSectionFile(TransferObserver& page, ReceivedSection* received = nullptr);

// Reads one answer of the device into buffer (FrameBufferSize bytes, cleared by the caller):
// buffer[0] is FrameStart for a frame, EndOfTransfer for the end, anything else for nothing.
// It dispatches no window messages: an answer takes at most about a second.
void ReadFrame(unsigned char* buffer);

} // namespace q415v
