#pragma once

#include <string>

namespace q415v {

// Lets one copy of the program run per user: an flock on a lock file in the runtime folder.
// The kernel drops the lock when the process ends, however it ends, so a crashed run never
// blocks the next start.
class SingleInstanceLock {
public:
    // The lock file InstanceLockPath() names.
    SingleInstanceLock();
    explicit SingleInstanceLock(std::string lockPath);
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;
    ~SingleInstanceLock();

    // False only when another process holds the lock. When no lock file can be used at all
    // (no runtime folder, a file there that is not this user's), the program is not kept
    // from starting: the result is true and IsHeld() stays false.
    bool TryAcquire();
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

private:
    std::string m_path;
    int m_fd = -1;
};

// RuntimeDir()/q415v-<uid>.lock: one lock per user, since /tmp is shared by all of them.
std::string InstanceLockPath();

} // namespace q415v
