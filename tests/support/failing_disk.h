#pragma once

#include <climits>
#include <string>

namespace q415v::test {

// Puts a disk fault into the program's file calls for as long as it lives: of the calls of
// one kind, the first goodCalls succeed, the next failingCalls fail (a read or fsync with
// EIO, a write with ENOSPC), and any after those succeed again. Given a part of a path, only
// calls on files whose path holds it count, so that the fault strikes one file of several
// (the section file, not the copy that its history keeps first).
class FailingDisk {
public:
    enum class Call { read, write, fsync };

    explicit FailingDisk(Call call, int goodCalls = 0, int failingCalls = INT_MAX,
                         std::string pathPart = "");
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;
    ~FailingDisk();

    // How many calls failed so far: a test that expects its fault to matter checks that it
    // struck at all.
    int Failures() const;
};

} // namespace q415v::test
