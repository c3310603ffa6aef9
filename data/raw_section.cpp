/*
 * Turns a section file's bytes into a RawSection and back without touching record contents.
 * ReadRawSectionFile gathers the whole file into one string and hands it to ParseRawSection, which
 * checks the header and cuts out each record after its length byte. RawSectionBytes writes a fresh
 * header followed by each record behind its length. SaveRawSectionFile checks the record limits
 * before it passes those bytes to WithHistory.
 */
#include "data/raw_section.h"

#include "platform/atomic_file.h"
#include "platform/posix_file.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace q415v {

RawSectionRead ParseRawSection(std::string_view bytes, RawSection& section) {
    if (bytes.size() < kSectionHeaderSize || !CheckSectionHeader(bytes)) {
        return RawSectionRead::invalid;
    }
    const auto* header = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::span<const unsigned char, kSectionHeaderSize> fixed(header, kSectionHeaderSize);
    section.fileSectionCode = HeaderSectionCode(fixed);
    section.records.clear();
    const std::size_t count = HeaderRecordCount(fixed);
    std::size_t at = kSectionHeaderSize;
    for (std::size_t i = 0; i < count; ++i) {
        // When the header promises more records than the bytes hold, at reaches the end and length
        // reads as 0, so the next check reports damaged and never reads past the buffer.
        const std::size_t length = at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0;
        // A zero length byte never starts a record. For example, at 64 with length 10 the record
        // needs 64 + 1 + 10 = 75 bytes, so a 74-byte file is damaged.
        if (length == 0 || at + 1 + length > bytes.size()) {
            return RawSectionRead::damaged;
        }
        section.records.emplace_back(bytes.substr(at + 1, length));
        at += 1 + length;
    }
    // Bytes left over after count records also make the file damaged.
    return at == bytes.size() ? RawSectionRead::whole : RawSectionRead::damaged;
}

RawSectionRead ReadRawSectionFile(const std::string& path, RawSection& section,
                                  std::string& bytes) {
    // O_NONBLOCK keeps the open from waiting on a FIFO, which the S_ISREG check then rejects.
    PosixFile file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    if (!file.IsOpen() || fstat(file.Descriptor(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return RawSectionRead::missing;
    }
    bytes.clear();
    std::array<unsigned char, 4096> block{};
    for (std::size_t got = 0; (got = file.ReadUpTo(block.data(), block.size())) > 0;) {
        bytes.append(reinterpret_cast<const char*>(block.data()), got);
    }
    // A read error takes precedence over parsing, and bytes keeps what was read either way.
    return file.ReadFailed() ? RawSectionRead::damaged : ParseRawSection(bytes, section);
}

std::string RawSectionBytes(const RawSection& section) {
    const SectionHeader header = MakeSectionHeader(
        section.fileSectionCode, static_cast<std::uint16_t>(section.records.size()));
    std::string bytes(header.begin(), header.end());
    for (const std::string& record : section.records) {
        bytes.push_back(static_cast<char>(record.size()));
        bytes.append(record);
    }
    return bytes;
}

} // namespace q415v

namespace q415v {

SaveResult SaveRawSectionFile(const std::string& path, const RawSection& section) {
    // The limits are checked before WithHistory runs, so a refused section writes nothing.
    if (section.records.size() > kMaxRecordCount) {
        return {SaveStatus::tooManyRecords, 0, EFBIG};
    }
    for (std::size_t i = 0; i < section.records.size(); ++i) {
        // Sizes of 256 and above are refused so each length fits its one byte. The result names
        // the first offending record by its index.
        if (section.records[i].empty() || section.records[i].size() >= kMaxRecordSize) {
            return {SaveStatus::badRecord, i, EINVAL};
        }
    }
    return WithHistory(path, [&]() -> SaveResult {
        AtomicFileWriter file(path);
        file.Write(RawSectionBytes(section));
        if (file.Commit()) {
            return {};
        }
        return {SaveStatus::writeFailed, 0, file.Error()};
    });
}

} // namespace q415v
