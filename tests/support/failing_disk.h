#pragma once

#include <climits>

namespace q415v::test {

// Puts a disk fault into the program's file calls for as long as it lives: of the calls of
// one kind, the first goodCalls succeed, the next failingCalls fail (a read or fsync with
// EIO, a write with ENOSPC), and any after those succeed again.
class FailingDisk {
public:
    enum class Call { read, write, fsync };

    explicit FailingDisk(Call call, int goodCalls = 0, int failingCalls = INT_MAX);
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;
    ~FailingDisk();

    // How many calls failed so far: a test that expects its fault to matter checks that it
    // struck at all.
    int Failures() const;
};

} // namespace q415v::test
