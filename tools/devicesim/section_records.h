#pragma once

#include "tools/devicesim/simulated_device.h"

#include <string>
#include <vector>

namespace q415v {

// The records of a section file as the device holds them.
struct SectionRecords {
    int fileSectionCode = 0;
    std::vector<RecordBytes> payloads; // each as it follows its length byte in the file
};

// Reads a section file; false with a reason when it is missing, invalid or shorter than its
// header's count.
bool LoadSectionRecords(const std::string& path, SectionRecords& records, std::string& error);
// Writes a section file (header and records) in place of any file at path.
bool StoreSectionRecords(const std::string& path, const SectionRecords& records);

} // namespace q415v
