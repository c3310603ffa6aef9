/*
 * Swaps the program's disk call table for wrappers that fail chosen calls, for as long as a
 * FailingDisk lives. The constructor saves the current table and stores the plan, both as
 * file-level state shared by all instances. It then installs Read, Write and Fsync. Each wrapper
 * asks Strikes whether this call fails; if not, it forwards to the saved table. The destructor
 * puts the saved table back.
 */
#include "tests/support/failing_disk.h"

#include "platform/disk_calls.h"

#include <cerrno>
#include <string>
#include <unistd.h>
#include <utility>

namespace q415v::test {
namespace {

struct Plan {
    FailingDisk::Call call = FailingDisk::Call::read;
    int good = 0;
    int failing = 0;
    int failures = 0;
    std::string pathPart;
};

Plan g_plan;
DiskCalls g_system{};

// The path of the file open at fd, as the system names it.
std::string PathOf(int fd) {
    // readlink does not add a terminating null, so the returned length builds the string. A failed
    // call gives an empty path, which never contains a non-empty pathPart.
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), path, sizeof path);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

bool Strikes(FailingDisk::Call call, int fd) {
    // Calls of another kind, or on files whose path lacks pathPart, neither fail nor use up the
    // good calls.
    if (call != g_plan.call ||
        (!g_plan.pathPart.empty() && PathOf(fd).find(g_plan.pathPart) == std::string::npos)) {
        return false;
    }
    // Example with good 2 and failing 1: calls 1 and 2 pass, call 3 fails, and calls 4 onward pass
    // because failing has reached 0.
    if (g_plan.good > 0) {
        --g_plan.good;
        return false;
    }
    if (g_plan.failing == 0) {
        return false;
    }
    --g_plan.failing;
    ++g_plan.failures;
    return true;
}

ssize_t Read(int fd, void* data, std::size_t size) {
    if (Strikes(FailingDisk::Call::read, fd)) {
        // errno is set before returning -1, as a failing system call does.
        errno = EIO;
        return -1;
    }
    return g_system.read(fd, data, size);
}

ssize_t Write(int fd, const void* data, std::size_t size) {
    if (Strikes(FailingDisk::Call::write, fd)) {
        errno = ENOSPC;
        return -1;
    }
    return g_system.write(fd, data, size);
}

int Fsync(int fd) {
    if (Strikes(FailingDisk::Call::fsync, fd)) {
        errno = EIO;
        return -1;
    }
    return g_system.fsync(fd);
}

} // namespace

FailingDisk::FailingDisk(Call call, int goodCalls, int failingCalls, std::string pathPart) {
    g_system = Disk();
    // The failure count starts at 0 for each new plan.
    g_plan = {call, goodCalls, failingCalls, 0, std::move(pathPart)};
    Disk() = {Read, Write, Fsync};
}

FailingDisk::~FailingDisk() {
    Disk() = g_system;
}

int FailingDisk::Failures() const {
    return g_plan.failures;
}

} // namespace q415v::test
