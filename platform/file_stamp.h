#pragma once

#include <cstdint>
#include <string>

namespace q415v {

// What a file was like when it was read, to tell later whether anything changed it on disk:
// its size, its modification time and a digest of its bytes (a writer that keeps size and
// time is still caught).
struct FileStamp {
    bool exists = false;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::uint64_t digest = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at path now; a missing or unreadable file has exists false.
FileStamp StampOf(const std::string& path);

} // namespace q415v
