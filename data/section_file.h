#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace q415v {

class FieldList;

// A section file: a 64-byte header, then exactly `count` records in device form.
//
// Header:  0..16 SectionSignature, 17..31 zero, 32 'E', 33 'V', 34..39 zero,
//          40 count high byte, 41 count low byte, 42 file section code (0..10), 43..63 zero.
// Record:  L (bytes that follow, 1..255), one per-record byte (written 0x00, ignored on
//          reading), then field 0, 0xF0, field 1, 0xF0, ..., field n-1, 0x00.

inline constexpr std::size_t kSectionHeaderSize = 64;
inline constexpr std::size_t kSignatureSize = 17;
inline constexpr std::size_t kHeaderCountHigh = 40;
inline constexpr std::size_t kHeaderCountLow = 41;
inline constexpr std::size_t kHeaderSectionCode = 42;
inline constexpr std::size_t kMaxRecordCount = 65535;
// A record with its length byte is at most 256 bytes.
inline constexpr std::size_t kMaxRecordSize = 256;
inline constexpr char FieldSeparator = '\xF0';
inline constexpr char kRecordEnd = '\x00';

// The name the hidden temporary file of a download (records without a header) is made from.
inline constexpr const char* kTransferFileName = "qzz415v.$$$";

using SectionHeader = std::array<unsigned char, kSectionHeaderSize>;

// "QMX904 data file" followed by 0x1A, without a terminating zero in the file.
extern const std::array<unsigned char, kSignatureSize> SectionSignature;

// "q415v.<file section code>", e.g. q415v.0 for selector 1 and q415v.10 for selector 11.
std::string SectionFileName(int selector);
// The section file of a selector in the data directory (platform/app_paths.h).
std::string SectionFilePath(int selector);

// The file section code a name of the form q415v.K stands for (0..10), or -1.
int FileSectionCodeFromName(std::string_view fileName);

// True when the first 64 bytes hold the signature, 'E' 'V' at 32 and 33 and a file section
// code below 11 at 42. The code is not compared with any selector: the file's name decides
// which section it is. Fewer than 64 bytes are never valid.
bool CheckSectionHeader(std::span<const unsigned char> header);
bool CheckSectionHeader(std::string_view header);

// A header with zeros where the layout has nothing.
SectionHeader MakeSectionHeader(int fileSectionCode, std::uint16_t count);

std::uint16_t HeaderRecordCount(std::span<const unsigned char, kSectionHeaderSize> header);
int HeaderSectionCode(std::span<const unsigned char, kSectionHeaderSize> header);

// Splits the body of one record (the bytes after the per-record byte) into fields at every
// 0xF0; a field's text ends at its first 0x00, so the closing 0x00 is not part of the last field.
std::vector<std::string> SplitRecordBody(std::string_view body);

enum class RecordFit { ok, tooLong, separatorInField };

// Appends one record of exactly n fields to out: fields beyond n are dropped, missing ones are
// empty, each field is taken up to its first 0x00. Nothing is appended when the record would
// not fit its length byte or a field holds the separator byte.
RecordFit AppendRecord(std::string& out, const std::vector<std::string>& fields, std::size_t n);
RecordFit AppendRecord(std::string& out, const FieldList& record, std::size_t n);

} // namespace q415v
