#pragma once

#include "platform/port_holders.h"

#include <optional>
#include <string>

namespace q415v {

// The lock file that serial tools on Linux share to keep off a port another one uses:
// LCK..<device name> in the lock directory, holding the owner's process id as ten ASCII
// digits and a newline. A lock whose process has died is taken over.

// $Q415V_LOCK_DIR when set (tests point it at a folder of their own), else /var/lock, else
// /run/lock.
std::string PortLockDirectory();

// The lock file's name for a device path: LCK.. and the path below /dev with any '/' as '_'
// ("/dev/ttyUSB0" -> "LCK..ttyUSB0", "/dev/pts/3" -> "LCK..pts_3").
std::string PortLockName(const std::string& devicePath);

// The live process other than this one that holds the lock file of devicePath (a resolved
// path), as Acquire would find it, or the lock file that Acquire could not clear (pid 0, see
// PortHolder); nothing when there is no lock or it is stale and may be removed.
std::optional<PortHolder> LockHolder(const std::string& devicePath);

class PortLock {
public:
    PortLock() = default;
    PortLock(const PortLock&) = delete;
    PortLock& operator=(const PortLock&) = delete;
    ~PortLock() { Release(); }

    // Locks the device at devicePath (a resolved path). False when a live process holds the
    // lock, or a lock file is in the way that is no lock file or that cannot be removed;
    // holder then names the one or the other. A lock directory that cannot be written counts as
    // success.
    bool Acquire(const std::string& devicePath, PortHolder& holder);
    // Removes the lock file if this process made it.
    void Release();

private:
    std::string m_path;
};

} // namespace q415v
