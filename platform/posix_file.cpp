/*
 * Wraps a descriptor's read, write and seek, retrying after EINTR; writes go through Disk()'s
 * write, while reads call read directly.
 */
#include "platform/posix_file.h"

#include "platform/disk_calls.h"

#include <cerrno>
#include <unistd.h>

namespace q415v {

void PosixFile::Close() {
    if (m_fd >= 0) {
        close(m_fd);
        // Marking the descriptor closed lets Close run again, from the destructor too, without
        // closing twice.
        m_fd = -1;
    }
}

std::size_t PosixFile::ReadUpTo(unsigned char* data, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = read(m_fd, data + done, count - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero means end of file and stops without an error; a negative count marks the failure,
        // which later successful reads do not clear.
        if (got <= 0) {
            m_readFailed = m_readFailed || got < 0;
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

bool PosixFile::WriteAll(const unsigned char* data, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t put = Disk().write(m_fd, data + done, count - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

bool PosixFile::SeekTo(long long offset) {
    return lseek(m_fd, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

} // namespace q415v
