/*
 * Keeps a section's sync base as a plain copy named "base" in the section's history folder. A base
 * is written through AtomicFileWriter, and the old base is removed whenever a write, a commit or
 * the read of the source fails. ReadSyncBase reports a missing base apart from one that exists but
 * cannot be read.
 */
#include "data/sync_base.h"

#include "data/section_history.h"
#include "platform/app_paths.h"
#include "platform/atomic_file.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace q415v {
namespace {

constexpr const char* kBaseName = "base";

// Reads the whole file from its start; false when a read failed.
bool ReadAll(PosixFile& file, std::string& bytes) {
    bytes.clear();
    if (!file.SeekTo(0)) {
        return false;
    }
    std::array<unsigned char, 4096> block{};
    // Blocks of 4096 bytes are read until ReadUpTo gives 0; only ReadFailed tells whether that 0
    // was the end or an error.
    for (std::size_t got = 0; (got = file.ReadUpTo(block.data(), block.size())) > 0;) {
        bytes.append(reinterpret_cast<const char*>(block.data()), got);
    }
    return !file.ReadFailed();
}

} // namespace

std::string SyncBasePath(const std::string& sectionPath) {
    return HistoryDirOf(sectionPath) + "/" + kBaseName;
}

bool KeepSyncBase(const std::string& sectionPath, std::string_view bytes) {
    const std::string path = SyncBasePath(sectionPath);
    // The folder must exist before the writer opens its file; if it cannot be made, no write is
    // tried.
    bool kept = MakeDirectories(HistoryDirOf(sectionPath));
    if (kept) {
        AtomicFileWriter out(path);
        out.Write(bytes);
        kept = out.Commit();
    }
    if (!kept) {
        // The unlink result is ignored, since a missing base is what a failure must leave.
        unlink(path.c_str());
    }
    return kept;
}

bool KeepSyncBase(const std::string& sectionPath, PosixFile& file) {
    std::string bytes;
    if (!ReadAll(file, bytes)) {
        // A failed read also drops the old base, as a failed write does.
        unlink(SyncBasePath(sectionPath).c_str());
        return false;
    }
    return KeepSyncBase(sectionPath, bytes);
}

SyncBaseState ReadSyncBase(const std::string& sectionPath, std::string& bytes) {
    // O_NONBLOCK keeps the open from waiting on a FIFO placed at the path; the S_ISREG check below
    // then refuses it.
    PosixFile file(open(SyncBasePath(sectionPath).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.IsOpen()) {
        // Only ENOENT counts as no base; any other open error is reported as unreadable.
        return errno == ENOENT ? SyncBaseState::none : SyncBaseState::unreadable;
    }
    struct stat st {};
    if (fstat(file.Descriptor(), &st) != 0 || !S_ISREG(st.st_mode) || !ReadAll(file, bytes)) {
        return SyncBaseState::unreadable;
    }
    return SyncBaseState::found;
}

} // namespace q415v
