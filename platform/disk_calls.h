#pragma once

#include <cstddef>
#include <sys/types.h>

namespace q415v {

// The calls through which the program reads and writes its own files (section files, the
// transfer file, the profile). They are the system's calls; a test puts in calls that fail as
// a failing or full disk would, which it cannot bring about otherwise (it may run as root, on
// a disk with room), to see that no half-read or half-written file is ever kept.
struct DiskCalls {
    ssize_t (*read)(int fd, void* data, std::size_t size);
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    int (*fsync)(int fd);
};

// The calls in use.
DiskCalls& Disk();

} // namespace q415v
