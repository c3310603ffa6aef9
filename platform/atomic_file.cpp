#include "platform/atomic_file.h"

#include "platform/atomic_temp_files.h"
#include "platform/disk_calls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace q415v {

namespace {

// The file a path names in the end: a user who keeps the file elsewhere behind a symbolic
// link wants that file updated, not the link replaced by a copy.
std::string FinalTarget(const std::string& path) {
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return path;
    }
    std::string target(resolved);
    free(resolved);
    return target;
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const std::string& path) : m_path(FinalTarget(path)) {
    // Files of writers that were killed before their rename go with the next write.
    RemoveLeftoverTempFiles(m_path.substr(0, m_path.rfind('/') + 1));
    m_tempPath = AtomicTempTemplate(m_path);
    m_fd = mkostemp(m_tempPath.data(), O_CLOEXEC);
    if (m_fd < 0) {
        Fail(errno);
        m_tempPath.clear();
        return;
    }
    // Held until the file is closed: it tells a running writer's file from a leftover.
    flock(m_fd, LOCK_EX | LOCK_NB);
    // The new file keeps the permissions of the one it replaces.
    struct stat old {};
    if (stat(m_path.c_str(), &old) == 0) {
        fchmod(m_fd, old.st_mode & 07777);
    }
}

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

bool AtomicFileWriter::Write(std::string_view bytes) {
    while (!m_failed && !bytes.empty()) {
        const ssize_t written = Disk().write(m_fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A write that takes nothing without an error leaves no errno of its own.
            Fail(written < 0 ? errno : EIO);
        } else {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    return !m_failed;
}

bool AtomicFileWriter::Commit() {
    if (!Flush()) {
        return false;
    }
    if (std::rename(m_tempPath.c_str(), m_path.c_str()) != 0) {
        Fail(errno);
        Discard();
        return false;
    }
    m_tempPath.clear();
    return true;
}

bool AtomicFileWriter::CommitAsNew() {
    if (!Flush()) {
        return false;
    }
    // A hard link fails when the name is taken, where a rename would replace that file.
    if (link(m_tempPath.c_str(), m_path.c_str()) != 0) {
        Fail(errno);
        Discard();
        return false;
    }
    unlink(m_tempPath.c_str());
    m_tempPath.clear();
    return true;
}

// Flushes and closes the temporary file; on any failure it is removed and false returned.
bool AtomicFileWriter::Flush() {
    if (!m_failed && Disk().fsync(m_fd) != 0) {
        Fail(errno);
    }
    if (m_failed) {
        Discard();
        return false;
    }
    const int fd = m_fd;
    m_fd = -1;
    if (close(fd) != 0) {
        Fail(errno);
        Discard();
        return false;
    }
    return true;
}

void AtomicFileWriter::Fail(int error) {
    if (m_error == 0) {
        m_error = error;
    }
    m_failed = true;
}

void AtomicFileWriter::Discard() {
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.empty()) {
        unlink(m_tempPath.c_str());
    }
    m_tempPath.clear();
    m_failed = true;
}

} // namespace q415v
