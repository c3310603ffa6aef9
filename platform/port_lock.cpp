#include "platform/port_lock.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace q415v {
namespace {

constexpr std::string_view kDevPrefix = "/dev/";
// Another program that keeps taking the lock between our attempts wins.
constexpr int kAttempts = 3;

bool IsDirectory(const char* path) {
    struct stat st {};
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool ProcessAlive(int pid) {
    return kill(pid, 0) == 0 || errno == EPERM;
}

// The process id that a lock file names: ASCII digits (ten, right-aligned, as tools write
// them today), or the four binary bytes of old tools. 0 when the file names none.
int ReadOwner(int fd) {
    char text[32] = {};
    const ssize_t got = read(fd, text, sizeof text - 1);
    if (got <= 0) {
        return 0;
    }
    char* end = nullptr;
    const long ascii = std::strtol(text, &end, 10);
    if (end != text) {
        return ascii > 0 && ascii < 100000000 ? static_cast<int>(ascii) : 0;
    }
    int binary = 0;
    if (got == static_cast<ssize_t>(sizeof binary)) {
        std::memcpy(&binary, text, sizeof binary);
    }
    return binary > 0 ? binary : 0;
}

// Writes this process's lock file under a temporary name in dir; empty when dir cannot take
// it.
std::string WriteClaim(const std::string& dir) {
    std::string temp = dir + "/LTMP.XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(getpid()));
    const bool written =
        write(fd, text, static_cast<std::size_t>(length)) == length && fchmod(fd, 0644) == 0;
    if (close(fd) != 0 || !written) {
        unlink(temp.c_str());
        return {};
    }
    return temp;
}

// The live process other than this one that an open lock file names.
std::optional<PortHolder> LiveOwner(int fd) {
    const int owner = ReadOwner(fd);
    if (owner > 0 && owner != getpid() && ProcessAlive(owner)) {
        return PortHolder{owner, ProcessName(owner)};
    }
    return std::nullopt;
}

enum class Existing { live, gone, stale };

// Looks at the lock file that is in the way: held by a live process (named in holder), gone
// meanwhile, or stale and now removed.
Existing ClearStaleLock(const std::string& path, PortHolder& holder) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return Existing::gone;
    }
    struct stat held {};
    const bool readable = fstat(fd, &held) == 0;
    const std::optional<PortHolder> live = LiveOwner(fd);
    close(fd);
    if (live) {
        holder = *live;
        return Existing::live;
    }
    // Only the stale file just read is removed, not one that another program put in its place
    // meanwhile.
    struct stat now {};
    if (readable && lstat(path.c_str(), &now) == 0 && now.st_ino == held.st_ino &&
        now.st_dev == held.st_dev) {
        unlink(path.c_str());
    }
    return Existing::stale;
}

} // namespace

std::string PortLockDirectory() {
    const char* configured = std::getenv("Q415V_LOCK_DIR");
    if (configured != nullptr && *configured != '\0') {
        return configured;
    }
    return IsDirectory("/var/lock") ? "/var/lock" : "/run/lock";
}

std::string PortLockName(const std::string& devicePath) {
    std::string name = devicePath;
    if (name.compare(0, kDevPrefix.size(), kDevPrefix) == 0) {
        name.erase(0, kDevPrefix.size());
    } else if (const auto slash = name.rfind('/'); slash != std::string::npos) {
        name.erase(0, slash + 1);
    }
    for (char& c : name) {
        c = c == '/' ? '_' : c;
    }
    return "LCK.." + name;
}

std::optional<PortHolder> LockHolder(const std::string& devicePath) {
    const std::string path = PortLockDirectory() + "/" + PortLockName(devicePath);
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    const std::optional<PortHolder> live = LiveOwner(fd);
    close(fd);
    return live;
}

bool PortLock::Acquire(const std::string& devicePath, PortHolder& holder) {
    Release();
    const std::string dir = PortLockDirectory();
    const std::string temp = WriteClaim(dir);
    if (temp.empty()) {
        // No lock directory, or one that this user may not write: the port is used without
        // a lock file. Exclusive use still rests on the check for other holders and TIOCEXCL.
        return true;
    }
    const std::string path = dir + "/" + PortLockName(devicePath);
    bool locked = false;
    for (int attempt = 0; attempt < kAttempts && !locked; ++attempt) {
        // link() fails when the name exists: the lock appears whole, with its process id, or
        // not at all.
        if (link(temp.c_str(), path.c_str()) == 0) {
            m_path = path;
            locked = true;
        } else if (errno != EEXIST) {
            locked = true; // the directory takes no lock: go on without, as above
        } else if (ClearStaleLock(path, holder) == Existing::live) {
            break;
        }
    }
    unlink(temp.c_str());
    return locked;
}

void PortLock::Release() {
    if (m_path.empty()) {
        return;
    }
    const int fd = open(m_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        const int owner = ReadOwner(fd);
        close(fd);
        // A forked child inherits this object but not the lock.
        if (owner == getpid()) {
            unlink(m_path.c_str());
        }
    }
    m_path.clear();
}

} // namespace q415v
