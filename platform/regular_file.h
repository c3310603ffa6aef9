#pragma once

#include <cstddef>
#include <string>

namespace q415v {

enum class RegularFileStatus {
    read,
    cannotOpen, // errno of the open in error
    notRegular, // a directory, FIFO, device or socket: refused before any read
    tooLarge,   // larger than the caller's limit: refused before any read
    readFailed, // errno in error
};

struct RegularFileRead {
    RegularFileStatus status = RegularFileStatus::read;
    int error = 0;
    std::string kind; // for notRegular: "a directory", "a FIFO", "a device", "a socket"
};

// Reads a whole regular file of at most maxBytes into bytes. The file is opened without
// blocking and checked before anything is read, so a FIFO, a device such as /dev/zero or a
// directory is refused at once instead of hanging or filling the memory.
RegularFileRead ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes);

} // namespace q415v
