#pragma once

#include <functional>
#include <string>

namespace q415v {

// How long a writer waits for the one before it.
inline constexpr int kWriterWaitMs = 5000;

// One writer at a time per data folder: an advisory lock (flock) on the hidden file
// .q415v-writer.lock in it, held from reading the file a writer replaces to the end of the
// replacement, so that two writers never both build on the same old file. It is released when
// the object goes (or the process ends).
class WriterLock {
public:
    // Takes the lock of folder (created when missing), waiting up to waitMs while another
    // writer holds it; waiting, if given, is told the lock's path once when the wait begins.
    explicit WriterLock(const std::string& folder,
                        const std::function<void(const std::string&)>& waiting = {},
                        int waitMs = kWriterWaitMs);
    ~WriterLock();
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

    bool Held() const { return m_fd >= 0; }
    // Why it is not held: EWOULDBLOCK when another writer kept it for the whole wait, else
    // the errno of opening the lock file.
    int Error() const { return m_error; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    int m_fd = -1;
    int m_error = 0;
};

} // namespace q415v
