#pragma once

#include "platform/posix_file.h"

#include <cstddef>
#include <string>

namespace q415v {

// Writes header plus everything that records holds from its current position into a new file
// beside path and renames it over path, so that a failure at any point leaves the old file
// whole. The file replaced is kept in its history first (data/section_history.h). The caller
// holds the data folder's writer lock (platform/writer_lock.h).
bool ReplaceSectionFile(const std::string& path, const unsigned char* header,
                        std::size_t headerSize, PosixFile& records);
// The same without keeping anything in a history: for a copy that is no section file of the
// data directory (the device's section that a sync merges).
bool WriteSectionCopy(const std::string& path, const unsigned char* header, std::size_t headerSize,
                      PosixFile& records);

} // namespace q415v
