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
        return PortHolder{owner, ProcessName(owner), "", ""};
    }
    return std::nullopt;
}

enum class Existing { live, gone, stale, blocked };

// Opens a lock file to read it: never through a link, and never waiting (a FIFO planted under
// the name would block an open without O_NONBLOCK for ever).
int OpenLockFile(const std::string& path) {
    return open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "is a folder, not a lock file";
    }
    if (S_ISFIFO(mode)) {
        return "is a FIFO, not a lock file";
    }
    return "is a device or socket, not a lock file";
}

// A lock file that stands in the way without a live holder and cannot be cleared here.
Existing Blocked(const std::string& path, const std::string& problem, PortHolder& holder) {
    holder = PortHolder{0, "", path, problem};
    return Existing::blocked;
}

// True when this process may remove the file st in dir (a sticky lock folder such as
// /var/lock lets only the owner remove a file).
bool MayRemove(const std::string& dir, const struct stat& st) {
    struct stat folder {};
    if (geteuid() == 0) {
        return true;
    }
    if (stat(dir.c_str(), &folder) != 0 || access(dir.c_str(), W_OK | X_OK) != 0) {
        return false;
    }
    return (folder.st_mode & S_ISVTX) == 0 || st.st_uid == geteuid() || folder.st_uid == geteuid();
}

// What lies at a lock file's path that is in the way: held by a live process (named in
// holder), gone meanwhile, stale (and removable when remove is set, then removed), or
// something this program cannot clear (named in holder, as the look-up with remove unset
// also reports a stale lock it could not remove).
Existing LookAtLock(const std::string& path, bool remove, PortHolder& holder) {
    const int fd = OpenLockFile(path);
    if (fd < 0) {
        if (errno == ENOENT) {
            return Existing::gone;
        }
        return Blocked(path,
                       errno == ELOOP
                           ? "is a symbolic link, not a lock file"
                           : std::string("cannot be read (") + std::strerror(errno) + ")",
                       holder);
    }
    struct stat held {};
    if (fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
        close(fd);
        return Blocked(path, KindOf(held.st_mode), holder);
    }
    const std::optional<PortHolder> live = LiveOwner(fd);
    close(fd);
    if (live) {
        holder = *live;
        return Existing::live;
    }
    const std::string dir = path.substr(0, path.rfind('/'));
    if (!MayRemove(dir, held)) {
        return Blocked(path, "was left by a program that has ended, and you may not remove it",
                       holder);
    }
    // Only the stale file just read is removed, not one that another program put in its place
    // meanwhile.
    struct stat now {};
    if (remove && lstat(path.c_str(), &now) == 0 && now.st_ino == held.st_ino &&
        now.st_dev == held.st_dev && unlink(path.c_str()) != 0 && errno != ENOENT) {
        return Blocked(
            path,
            std::string("was left by a program that has ended, and cannot be removed (") +
                std::strerror(errno) + ")",
            holder);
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
    PortHolder holder;
    const std::string path = PortLockDirectory() + "/" + PortLockName(devicePath);
    const Existing found = LookAtLock(path, false, holder);
    if (found == Existing::live || found == Existing::blocked) {
        return holder;
    }
    return std::nullopt;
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
        } else if (const Existing found = LookAtLock(path, true, holder);
                   found == Existing::live || found == Existing::blocked) {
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
    const int fd = OpenLockFile(m_path);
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
