#pragma once

#include "data/section_file.h"
#include "data/section_io.h"

#include <string>
#include <string_view>
#include <vector>

namespace q415v {

// A section file as bytes, records untouched: what a sync merges and writes back, so that every
// record it does not change keeps its bytes, the per-record byte included.
struct RawSection {
    int fileSectionCode = 0;
    std::vector<std::string> records; // each as it follows its length byte
};

enum class RawSectionRead {
    whole,
    missing, // no regular file there
    invalid, // the header is short or no section header
    damaged, // the records are not whole, or bytes follow the last one
};

RawSectionRead ParseRawSection(std::string_view bytes, RawSection& section);

// Reads the file at path; bytes receives what it holds.
RawSectionRead ReadRawSectionFile(const std::string& path, RawSection& section, std::string& bytes);

// The file of a section: its header (count and code) and the records, each after its length
// byte. The records must fit (1 to 255 bytes each, at most 65,535).
std::string RawSectionBytes(const RawSection& section);

// Replaces the file at path with the section, keeping the file it replaces in its history
// first (WithHistory).
SaveResult SaveRawSectionFile(const std::string& path, const RawSection& section);

} // namespace q415v
