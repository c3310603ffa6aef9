#include "platform/single_instance.h"

#include "platform/app_paths.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace q415v {
namespace {

// Opens the lock file without following a link planted in a shared folder, and only when it
// is a plain file of this user (another user's file could be held to keep us from starting).
int OpenLockFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return -1;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

SingleInstanceLock::SingleInstanceLock() : SingleInstanceLock(InstanceLockPath()) {}

SingleInstanceLock::SingleInstanceLock(std::string lockPath) : m_path(std::move(lockPath)) {}

SingleInstanceLock::~SingleInstanceLock() {
    Release();
}

bool SingleInstanceLock::TryAcquire() {
    if (m_fd >= 0) {
        return true;
    }
    const int fd = OpenLockFile(m_path);
    if (fd < 0) {
        return true;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool heldElsewhere = errno == EWOULDBLOCK;
        close(fd);
        return !heldElsewhere;
    }
    m_fd = fd;
    return true;
}

void SingleInstanceLock::Release() {
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
}

std::string InstanceLockPath() {
    return RuntimeDir() + "/q415v-" + std::to_string(geteuid()) + ".lock";
}

} // namespace q415v
