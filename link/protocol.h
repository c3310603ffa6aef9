#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace q415v {

// The bytes of the link: the receiver asks for every record with RequestByte, the sender
// answers with one frame, and after the last record it sends a run of EndOfTransfer bytes.
inline constexpr unsigned char RequestByte = 0x5C;
inline constexpr unsigned char FrameStart = 0x7E;
inline constexpr unsigned char FrameEnd = 0xF3;
inline constexpr unsigned char EndOfTransfer = 0xF5;

// A sender that finished sends the long end run; one that gives up sends the short one.
inline constexpr int EndRunAfterSuccess = 20;
inline constexpr int EndRunAfterFailure = 10;

// Frame: FrameStart, S, L, the L payload bytes, K, FrameEnd.
inline constexpr int FrameOverhead = 5;
inline constexpr int MaxFrameSize = 255 + FrameOverhead;

// Number of sections; file section codes are 0 to SectionCount - 1.
inline constexpr int LinkSectionCount = 11;

// Checksum as the sender computes it: the complement of the 8-bit sum of S, L and the record
// body, which is the payload without its first byte (that byte always travels as 0x00).
unsigned char SenderChecksum(unsigned char section, const unsigned char* payload,
                             std::size_t length);

// The receiver's test of a frame held in buffer (FrameStart at buffer[0]), against the first
// frame's section code s0: T = s0 + L + buffer[3] .. buffer[L+1], K = buffer[L+3]; the frame
// passes when K is 0 or T + K is 0xFF. The last payload byte is not covered.
bool ReceiverChecksumPasses(unsigned char s0, const unsigned char* buffer);

// The frame the PC sends for one record payload (the bytes after the record's length byte in
// a section file, 1 to 255 bytes): the first payload byte travels as 0x00.
std::vector<unsigned char> BuildFrame(unsigned char section, const unsigned char* payload,
                                      std::size_t length);

// File section code -> device section code on the wire; values outside the table pass through.
int DeviceSectionCode(int fileSectionCode);
// Device section code -> file section code; a code of 11 or more keeps its value.
int FileSectionCodeFromDevice(int deviceSectionCode);

} // namespace q415v
