#pragma once

#include "link/posix_file.h"

#include <cstddef>
#include <functional>
#include <string>

namespace q415v {

// Has writeContent fill a new file beside path, flushes it and renames it over path, so that
// a failure at any point leaves the old file whole. Creates the directory when it is missing.
bool ReplaceFile(const std::string& path, const std::function<bool(PosixFile&)>& writeContent);

// Writes header plus everything that records holds from its current position into a new file
// beside path and renames it over path (ReplaceFile).
bool ReplaceSectionFile(const std::string& path, const unsigned char* header,
                        std::size_t headerSize, PosixFile& records);

} // namespace q415v
