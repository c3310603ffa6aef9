/*
 * Reads and writes section files. A file is a fixed-size header carrying the section code and the
 * record count, then each record as a length byte followed by that many payload bytes. Load keeps
 * only the payloads, and Store rebuilds the length bytes from their sizes.
 */
#include "tools/devicesim/section_records.h"

#include "data/section_file.h"
#include "platform/app_paths.h"
#include "platform/atomic_file.h"
#include "platform/posix_file.h"

#include <fcntl.h>
#include <span>

namespace q415v {

// On failure, records may already hold the header's code and the records read so far.
bool LoadSectionRecords(const std::string& path, SectionRecords& records, std::string& error) {
    PosixFile file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen()) {
        error = "cannot open " + path;
        return false;
    }
    SectionHeader header{};
    if (file.ReadUpTo(header.data(), header.size()) != header.size() ||
        !CheckSectionHeader(header)) {
        error = path + " is not a section file";
        return false;
    }
    records.fileSectionCode = HeaderSectionCode(header);
    records.payloads.clear();
    // Bytes after the header's count of records are never read. A zero length byte counts as a
    // missing record.
    for (unsigned count = HeaderRecordCount(header); count > 0; --count) {
        unsigned char length = 0;
        if (file.ReadUpTo(&length, 1) != 1 || length == 0) {
            error = path + " holds fewer records than its header says";
            return false;
        }
        RecordBytes payload(length);
        if (file.ReadUpTo(payload.data(), length) != length) {
            error = path + " holds fewer records than its header says";
            return false;
        }
        records.payloads.push_back(std::move(payload));
    }
    return true;
}

bool StoreSectionRecords(const std::string& path, const SectionRecords& records) {
    const SectionHeader header = MakeSectionHeader(
        records.fileSectionCode, static_cast<std::uint16_t>(records.payloads.size()));
    if (!MakeParentDirectories(path)) {
        return false;
    }
    AtomicFileWriter out(path);
    out.Write(header.data(), header.size());
    for (const RecordBytes& payload : records.payloads) {
        const auto length = static_cast<unsigned char>(payload.size());
        out.Write(&length, 1);
        out.Write(payload.data(), length);
    }
    // The return rests on Commit alone; the results of the earlier Write calls are not checked.
    return out.Commit();
}

} // namespace q415v
