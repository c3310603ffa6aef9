/*
 * Takes an exclusive flock on a lock file inside a data folder, creating the folder when it is
 * missing. If another writer holds the lock, it retries every kRetryMs until waitMs has passed.
 * All the work happens in the constructor. Held and Error report the outcome, and closing the
 * descriptor in the destructor drops the lock.
 */
#include "platform/writer_lock.h"

#include "platform/app_paths.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace q415v {

namespace {

constexpr int kRetryMs = 50;

// The lock file itself: a regular file of its own, never a link, a pipe or a device planted
// under its name.
int OpenLockFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        return -1;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        // A file that opens but is no regular file leaves errno unset, so EINVAL gives the
        // constructor a nonzero reason to keep in m_error.
        errno = EINVAL;
        return -1;
    }
    return fd;
}

} // namespace

WriterLock::WriterLock(const std::string& folder,
                       const std::function<void(const std::string&)>& waiting, int waitMs)
    : m_path(folder + "/.q415v-writer.lock") {
    const int fd = MakeDirectories(folder) ? OpenLockFile(m_path) : -1;
    if (fd < 0) {
        m_error = errno != 0 ? errno : EIO;
        return;
    }
    // waited counts sleeps, not clock time. With waitMs 5000 the lock is tried at waited 0, 50, …,
    // 5000, about 101 times, before EWOULDBLOCK is kept.
    for (int waited = 0; flock(fd, LOCK_EX | LOCK_NB) != 0; waited += kRetryMs) {
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK || waited >= waitMs) {
            m_error = errno;
            close(fd);
            return;
        }
        if (waited == 0 && waiting) {
            waiting(m_path);
        }
        poll(nullptr, 0, kRetryMs);
    }
    m_fd = fd;
}

WriterLock::~WriterLock() {
    if (m_fd >= 0) {
        close(m_fd);
    }
}

} // namespace q415v
