#include "data/raw_section.h"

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
        const std::size_t length = at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0;
        if (length == 0 || at + 1 + length > bytes.size()) {
            return RawSectionRead::damaged;
        }
        section.records.emplace_back(bytes.substr(at + 1, length));
        at += 1 + length;
    }
    return at == bytes.size() ? RawSectionRead::whole : RawSectionRead::damaged;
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
