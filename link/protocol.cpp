/*
 * Builds and checks the link's frames, and maps section codes between file and device with one
 * table whose index is the file code.
 */
#include "link/protocol.h"

#include <array>

namespace q415v {

namespace {

// Device section code of each file section code 0 to 10.
constexpr std::array<int, LinkSectionCount> DeviceCodes = {0, 9, 2, 10, 1, 3, 4, 5, 6, 7, 8};

} // namespace

unsigned char SenderChecksum(unsigned char section, const unsigned char* payload,
                             std::size_t length) {
    // The loop starts at 1 because the first payload byte travels as 0x00 and adds nothing to the
    // sum; only the low 8 bits of the complement are kept.
    unsigned sum = section + static_cast<unsigned>(length);
    for (std::size_t i = 1; i < length; ++i) {
        sum += payload[i];
    }
    return static_cast<unsigned char>(~sum);
}

bool ReceiverChecksumPasses(unsigned char s0, const unsigned char* buffer) {
    const unsigned length = buffer[2];
    unsigned sum = s0 + length;
    // buffer[3] holds the first payload byte, so this sum runs over payload bytes 0 to L - 2.
    for (unsigned i = 3; i <= length + 1; ++i) {
        sum += buffer[i];
    }
    const unsigned char checksum = buffer[length + 3];
    return checksum == 0 || static_cast<unsigned char>(sum + checksum) == 0xFF;
}

std::vector<unsigned char> BuildFrame(unsigned char section, const unsigned char* payload,
                                      std::size_t length) {
    std::vector<unsigned char> frame;
    frame.reserve(length + FrameOverhead);
    frame.push_back(FrameStart);
    frame.push_back(section);
    frame.push_back(static_cast<unsigned char>(length));
    frame.push_back(0x00);
    for (std::size_t i = 1; i < length; ++i) {
        frame.push_back(payload[i]);
    }
    frame.push_back(SenderChecksum(section, payload, length));
    frame.push_back(FrameEnd);
    return frame;
}

int DeviceSectionCode(int fileSectionCode) {
    if (fileSectionCode >= 0 && fileSectionCode < LinkSectionCount) {
        return DeviceCodes[static_cast<std::size_t>(fileSectionCode)];
    }
    return fileSectionCode;
}

// The table holds each of 0 to 10 once, so it inverts exactly; example: device code 9 gives file
// code 1.
int FileSectionCodeFromDevice(int deviceSectionCode) {
    for (int file = 0; file < LinkSectionCount; ++file) {
        if (DeviceCodes[static_cast<std::size_t>(file)] == deviceSectionCode) {
            return file;
        }
    }
    return deviceSectionCode;
}

} // namespace q415v
