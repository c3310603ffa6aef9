#include "link/section_file_replace.h"

#include "data/section_history.h"
#include "platform/app_paths.h"
#include "platform/atomic_file.h"

#include <array>

namespace q415v {

bool ReplaceSectionFile(const std::string& path, const unsigned char* header,
                        std::size_t headerSize, PosixFile& records) {
    if (!MakeParentDirectories(path)) {
        return false;
    }
    // The file it replaces is kept first; a section that cannot be kept is not replaced.
    HistoryKeeper history(path);
    if (!history.KeepCurrent()) {
        return false;
    }
    const bool replaced = WriteSectionCopy(path, header, headerSize, records);
    history.Finish(replaced);
    return replaced;
}

bool WriteSectionCopy(const std::string& path, const unsigned char* header, std::size_t headerSize,
                      PosixFile& records) {
    AtomicFileWriter out(path);
    out.Write(header, headerSize);
    std::array<unsigned char, 4096> block{};
    for (std::size_t got = 0; (got = records.ReadUpTo(block.data(), block.size())) > 0;) {
        out.Write(block.data(), got);
    }
    // A copy cut short by a read error must not replace the old file.
    return !records.ReadFailed() && out.Commit();
}

} // namespace q415v
