#pragma once

#include <string>
#include <string_view>

namespace q415v {

// Writes a file through a temporary file in the same directory that replaces the target only
// when everything was written and flushed, so that a crash or a full disk never leaves a
// half-written file: on any failure the old file stays as it was. The folder must exist. A
// symbolic link is followed: the file it points at is replaced, with its permissions kept.
// Temporary files that killed writers left in the folder are removed by the next writer.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const std::string& path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False once anything failed (including the creation of the temporary file).
    bool Write(std::string_view bytes);
    bool Write(const unsigned char* data, std::size_t size) {
        return Write(std::string_view(reinterpret_cast<const char*>(data), size));
    }
    // Flushes, closes and renames over the target; false when any step failed.
    bool Commit();
    // The same, but the file takes its name only when nothing has that name yet: a file that
    // appeared there meanwhile is never replaced (false, Error() EEXIST).
    bool CommitAsNew();
    // The errno of the first step that failed; 0 while none has.
    int Error() const { return m_error; }

private:
    bool Flush();
    void Fail(int error);
    void Discard();

    std::string m_path;
    std::string m_tempPath;
    int m_fd = -1;
    bool m_failed = false;
    int m_error = 0;
};

} // namespace q415v
