/*
 * Builds and checks the pieces of a section file: its name and path from a selector, the 64-byte
 * header, and the bytes of one record. CheckSectionHeader and the header accessors read fixed
 * offsets that MakeSectionHeader writes. AppendRecord writes the record layout that
 * SplitRecordBody reads back, so a record written with n fields (n at least 1) splits into n
 * fields again.
 */
#include "data/section_file.h"

#include "data/field_list.h"
#include "data/sections.h"
#include "platform/app_paths.h"

#include <algorithm>
#include <cstring>

namespace q415v {

const std::array<unsigned char, kSignatureSize> SectionSignature = {
    'Q', 'M', 'X', '9', '0', '4', ' ', 'd', 'a', 't', 'a', ' ', 'f', 'i', 'l', 'e', 0x1A};

namespace {

constexpr std::string_view kFilePrefix = "q415v.";

// A field is cut at its first 0x00 because that byte closes a record.
std::string_view FieldText(std::string_view field) {
    return field.substr(0, field.find(kRecordEnd));
}

// AppendRecord for a record of count fields, field j being at(j).
template <typename At>
RecordFit AppendFields(std::string& out, std::size_t count, At at, std::size_t n) {
    // For the fields "ab" and "c" with n = 2, the length is 1 + 2 + 2 + 1 = 6, and 6 bytes follow
    // the length byte: 0, a, b, F0, c, 00.
    std::size_t length = 1 + n; // per-record byte, plus one separator or end byte per field
    for (std::size_t j = 0; j < n && j < count; ++j) {
        const std::string_view text = FieldText(at(j));
        if (text.find(FieldSeparator) != std::string_view::npos) {
            return RecordFit::separatorInField;
        }
        length += text.size();
    }
    // kMaxRecordSize - 1 is 255, the largest value the length byte can hold.
    if (length > kMaxRecordSize - 1) {
        return RecordFit::tooLong;
    }
    out.push_back(static_cast<char>(length));
    out.push_back('\0');
    for (std::size_t j = 0; j < n; ++j) {
        if (j < count) {
            out.append(FieldText(at(j)));
        }
        // Fields beyond count are written empty but still take their separator, so the record
        // always has n fields.
        out.push_back(j + 1 < n ? FieldSeparator : kRecordEnd);
    }
    return RecordFit::ok;
}

} // namespace

std::string SectionFileName(int selector) {
    return std::string(kFilePrefix) + std::to_string(FileSectionCode(selector));
}

std::string SectionFilePath(int selector) {
    std::string dir = DataDir();
    if (!dir.empty() && dir.back() != '/') {
        dir.push_back('/');
    }
    return dir + SectionFileName(selector);
}

int FileSectionCodeFromName(std::string_view fileName) {
    // A name without the prefix gives -1.
    if (!fileName.starts_with(kFilePrefix)) {
        return -1;
    }
    const std::string_view digits = fileName.substr(kFilePrefix.size());
    // Each candidate code is compared as text, so forms such as q415v.07 or q415v.+7 match no code
    // and give -1.
    for (int code = 0; code < kLastSelector; ++code) {
        if (digits == std::to_string(code)) {
            return code;
        }
    }
    return -1;
}

bool CheckSectionHeader(std::span<const unsigned char> header) {
    return header.size() >= kSectionHeaderSize &&
           std::equal(SectionSignature.begin(), SectionSignature.end(), header.begin()) &&
           header[32] == 0x45 && header[33] == 0x56 && header[kHeaderSectionCode] < 11;
}

bool CheckSectionHeader(std::string_view header) {
    return CheckSectionHeader(std::span<const unsigned char>(
        reinterpret_cast<const unsigned char*>(header.data()), header.size()));
}

SectionHeader MakeSectionHeader(int fileSectionCode, std::uint16_t count) {
    SectionHeader header{};
    std::copy(SectionSignature.begin(), SectionSignature.end(), header.begin());
    header[32] = 0x45;
    header[33] = 0x56;
    // The count is stored high byte first. For example, 300 becomes 0x01, 0x2C, and
    // HeaderRecordCount reassembles 1<<8 | 44 = 300.
    header[kHeaderCountHigh] = static_cast<unsigned char>(count >> 8);
    header[kHeaderCountLow] = static_cast<unsigned char>(count & 0xFF);
    header[kHeaderSectionCode] = static_cast<unsigned char>(fileSectionCode);
    return header;
}

std::uint16_t HeaderRecordCount(std::span<const unsigned char, kSectionHeaderSize> header) {
    return static_cast<std::uint16_t>(header[kHeaderCountHigh] << 8 | header[kHeaderCountLow]);
}

int HeaderSectionCode(std::span<const unsigned char, kSectionHeaderSize> header) {
    return header[kHeaderSectionCode];
}

std::vector<std::string> SplitRecordBody(std::string_view body) {
    std::vector<std::string> fields;
    // Space is reserved for one field more than the separators, which is exactly the number of
    // fields the loop yields.
    fields.reserve(static_cast<std::size_t>(std::count(body.begin(), body.end(), FieldSeparator)) +
                   1);
    for (;;) {
        const std::size_t separator = body.find(FieldSeparator);
        const std::string_view field = body.substr(0, separator);
        fields.emplace_back(field.substr(0, field.find(kRecordEnd)));
        if (separator == std::string_view::npos) {
            return fields;
        }
        body.remove_prefix(separator + 1);
    }
}

RecordFit AppendRecord(std::string& out, const std::vector<std::string>& fields, std::size_t n) {
    return AppendFields(
        out, fields.size(), [&](std::size_t j) { return std::string_view(fields[j]); }, n);
}

RecordFit AppendRecord(std::string& out, const FieldList& record, std::size_t n) {
    return AppendFields(
        out, record.Count(), [&](std::size_t j) { return record.Field(j); }, n);
}

} // namespace q415v
