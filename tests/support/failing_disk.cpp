#include "tests/support/failing_disk.h"

#include "platform/disk_calls.h"

#include <cerrno>

namespace q415v::test {
namespace {

struct Plan {
    FailingDisk::Call call = FailingDisk::Call::read;
    int good = 0;
    int failing = 0;
    int failures = 0;
};

Plan g_plan;
DiskCalls g_system{};

bool Strikes(FailingDisk::Call call) {
    if (call != g_plan.call) {
        return false;
    }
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
    if (Strikes(FailingDisk::Call::read)) {
        errno = EIO;
        return -1;
    }
    return g_system.read(fd, data, size);
}

ssize_t Write(int fd, const void* data, std::size_t size) {
    if (Strikes(FailingDisk::Call::write)) {
        errno = ENOSPC;
        return -1;
    }
    return g_system.write(fd, data, size);
}

int Fsync(int fd) {
    if (Strikes(FailingDisk::Call::fsync)) {
        errno = EIO;
        return -1;
    }
    return g_system.fsync(fd);
}

} // namespace

FailingDisk::FailingDisk(Call call, int goodCalls, int failingCalls) {
    g_system = Disk();
    g_plan = {call, goodCalls, failingCalls, 0};
    Disk() = {Read, Write, Fsync};
}

FailingDisk::~FailingDisk() {
    Disk() = g_system;
}

int FailingDisk::Failures() const {
    return g_plan.failures;
}

} // namespace q415v::test
