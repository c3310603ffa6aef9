/*
 * Checks how section files on disk map to a RecordStore and back. Loads decode date and time
 * fields through a DateLocale, and conversion tables from the user profile apply to text fields.
 * Saves must reproduce a downloaded file byte for byte, apart from the per-record byte. Missing,
 * invalid and damaged files are reported distinctly, and damaged ones keep only whole records.
 * Every refused or failed write, whether from a bad record, too many records, an errno from the
 * file system or an injected disk fault, must leave the previous file unchanged. The fixture
 * clears the profile, and Load and Save go through the scratch files "in" and "out".
 */
#include "data/section_file.h"
#include "data/section_io.h"
#include "data/sections.h"
#include "tests/support/failing_disk.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/test_env.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace q415v {
namespace {

using Fields = std::vector<std::string>;
using test::FailingDisk;

// The locale under which the date bytes used below read as "17/05/2024".
const DateLocale kDayFirst{"1", "1"};

// Takes a selector and maps it to its header code, unlike the format test's helper, which takes
// the code itself. The count is narrowed to uint16, so callers stay at or below 65535.
std::string Header(int selector, std::size_t count) {
    const SectionHeader header =
        MakeSectionHeader(FileSectionCode(selector), static_cast<std::uint16_t>(count));
    return std::string(header.begin(), header.end());
}

// A record as a download stores it: any byte after the length byte.
std::string DeviceRecord(const Fields& fields, char perRecord = '\x00') {
    std::string body;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        body += fields[i];
        body += i + 1 < fields.size() ? '\xF0' : '\x00';
    }
    return std::string(1, static_cast<char>(body.size() + 1)) + perRecord + body;
}

class SectionIo : public ::testing::Test {
protected:
    // An empty profile means no conversion tables and the default history limit.
    void SetUp() override { test::WriteUserProfile(""); }
    std::string Path(const char* name) const { return test::ScratchDir() + "/" + name; }

    // Each call overwrites "in" and loads into the same store, so a test can load several files in
    // turn.
    LoadResult Load(const std::string& bytes, int selector) {
        test::WriteFileBytes(Path("in"), bytes);
        return LoadSectionFileAt(Path("in"), selector, store, kDayFirst);
    }
    std::string Save(int selector) {
        // EXPECT rather than ASSERT, because ASSERT cannot return from a function that returns a
        // value.
        EXPECT_TRUE(SaveSectionFileAt(Path("out"), selector, store, kDayFirst));
        return test::ReadFileBytes(Path("out"));
    }

    RecordStore store;
};

// An empty section file is the 64-byte header with a count of 0.
TEST_F(SectionIo, EmptyFileIsTheHeaderAlone) {
    ASSERT_TRUE(CreateEmptySectionFile(7));
    const std::string bytes = test::ReadFileBytes(SectionFilePath(7));
    EXPECT_EQ(bytes, Header(7, 0));
    EXPECT_EQ(bytes.size(), 64u);
    // The dummy record shows that loading replaces what g_records held, rather than adding to it.
    g_records.Append(FieldList("", ""));
    EXPECT_EQ(LoadSectionFile(7), LoadResult::loaded);
    EXPECT_EQ(g_records.Count(), 0u);
}

TEST_F(SectionIo, DownloadedFileRoundTripsWithIdentityTables) {
    // In selector 5, field 0 is read as a date, fields 1, 2 and 4 as times, and field 3 as text.
    // The second record uses the default per-record byte.
    const std::string records =
        DeviceRecord({"\x31\x35\x16\x28", "\x34\x6A", "\x21\x11", "LINE ONE\rLINE TWO", "\x34\x6A"},
                     '\x07') +
        DeviceRecord({"\x2A\xAA\x23\x42", "\x11\x11", "\x11\x12", "", "\x11\x11"});
    ASSERT_EQ(Load(Header(5, 2) + records, 5), LoadResult::loaded);
    ASSERT_EQ(store.Count(), 2u);
    EXPECT_EQ(store.Get(0)->Fields(),
              (Fields{"17/05/2024", "23:59:00", "10:00:00", "LINE ONE\r\nLINE TWO", "23:59:00"}));
    std::string expected = Header(5, 2) + records;
    // Offset 65 is the byte after the 64-byte header and the first record's length byte.
    expected[65] = '\0'; // the per-record byte is written as 0x00
    EXPECT_EQ(Save(5), expected);
}

// The tables convert the text fields alone: the bytes of dates and times never pass them.
TEST_F(SectionIo, TablesLeaveDateAndTimeBytesAlone) {
    // The tables map 0x31, 0x34 and 0x21 in the text field to "XYZ". The date and time fields
    // start with those same bytes, yet decode exactly as without tables.
    test::WriteUserProfile("DVGeRuTable=\x31\x34\x21\nPCGeRuTable=XYZ\n");
    const std::string records =
        DeviceRecord({"\x31\x35\x16\x28", "\x34\x6A", "\x21\x11", "\x31\x34\x21", "\x34\x6A"});
    ASSERT_EQ(Load(Header(5, 1) + records, 5), LoadResult::loaded);
    EXPECT_EQ(store.Get(0)->Fields(),
              (Fields{"17/05/2024", "23:59:00", "10:00:00", "XYZ", "23:59:00"}));
    EXPECT_EQ(Save(5), Header(5, 1) + records);
}

TEST_F(SectionIo, ManyRecordsAcrossSeveralWindows) {
    // 300 records need both count bytes. Bodies of 239 to 245 letters give about 75 KB, more than
    // one read window.
    std::string bytes = Header(3, 300);
    for (int i = 0; i < 300; ++i) {
        const std::string body(245 - i % 7, static_cast<char>('A' + i % 26));
        bytes += DeviceRecord({std::to_string(i), body});
    }
    ASSERT_EQ(Load(bytes, 3), LoadResult::loaded);
    ASSERT_EQ(store.Count(), 300u);
    EXPECT_EQ(store.Get(299)->Field(0), "299");
    EXPECT_EQ(Save(3), bytes);
}

TEST_F(SectionIo, SavedRecordsHaveExactlyNFields) {
    const std::string bytes = Header(3, 2) + DeviceRecord({"A", "B", "C"}) + DeviceRecord({"D"});
    // Loading keeps each record's fields as stored, three and one here.
    ASSERT_EQ(Load(bytes, 3), LoadResult::loaded);
    EXPECT_EQ(store.Get(0)->Fields(), (Fields{"A", "B", "C"}));
    EXPECT_EQ(store.Get(1)->Fields(), (Fields{"D"}));
    // Selector 3 saves exactly two fields: the extra "C" is dropped and the missing second field
    // is written empty.
    EXPECT_EQ(Save(3), Header(3, 2) + DeviceRecord({"A", "B"}) + DeviceRecord({"D", ""}));
}

TEST_F(SectionIo, TablesFromTheProfileApplyBothWays) {
    // The tables map byte by byte: "AB" becomes C0 C1, and "BC" becomes C1 followed by an unmapped
    // "C". Saving maps them back to the original bytes.
    test::WriteUserProfile("DVGeRuTable=\x41\x42\nPCGeRuTable=\xC0\xC1\n");
    const std::string bytes = Header(10, 1) + DeviceRecord({"AB", "BC"});
    ASSERT_EQ(Load(bytes, 10), LoadResult::loaded);
    EXPECT_EQ(store.Get(0)->Fields(), (Fields{"\xC0\xC1", "\xC1"
                                                          "C"}));
    EXPECT_EQ(Save(10), bytes);
}

TEST_F(SectionIo, MissingAndInvalidFilesLeaveTheStoreAlone) {
    store.Append(FieldList("", ""));
    // A missing path and a directory both count as missing.
    EXPECT_EQ(LoadSectionFileAt(Path("nothing"), 1, store, kDayFirst), LoadResult::missing);
    EXPECT_EQ(LoadSectionFileAt(test::ScratchDir(), 1, store, kDayFirst), LoadResult::missing);
    std::string bad = Header(1, 0);
    bad[42] = 11;
    // A bad code byte, a short header and an empty file are invalid. None of these touches the
    // store, which keeps its one record.
    EXPECT_EQ(Load(bad, 1), LoadResult::invalid);
    EXPECT_EQ(Load(Header(1, 0).substr(0, 63), 1), LoadResult::invalid);
    EXPECT_EQ(Load("", 1), LoadResult::invalid);
    EXPECT_EQ(store.Count(), 1u);
}

TEST_F(SectionIo, OtherSectionCodeInTheHeaderIsAccepted) {
    // A header written for selector 9 loads as selector 3, so the header's code need not match.
    ASSERT_EQ(Load(Header(9, 1) + DeviceRecord({"X", "Y"}), 3), LoadResult::loaded);
    EXPECT_EQ(store.Get(0)->Fields(), (Fields{"X", "Y"}));
}

TEST_F(SectionIo, DamagedFilesKeepOnlyWholeRecords) {
    const std::string one = DeviceRecord({"ONE", "1"});
    const std::string two = DeviceRecord({"TWO", "2"});
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t whole;
    } cases[] = {
        {"fewer records than the count", Header(3, 3) + one + two, 2},
        {"length runs past the end", Header(3, 2) + one + two.substr(0, two.size() - 1), 1},
        {"length byte alone", Header(3, 2) + one + two.substr(0, 1), 1},
        {"zero length byte", Header(3, 2) + std::string(1, '\0') + one, 0},
        {"bytes after the last record", Header(3, 1) + one + "X", 1},
    };
    // Each load reports damaged yet keeps the whole records read before the fault. A zero length
    // byte ends reading at once, and bytes after the counted records still mark the file damaged.
    for (const Case& c : cases) {
        EXPECT_EQ(Load(c.bytes, 3), LoadResult::damaged) << c.what;
        EXPECT_EQ(store.Count(), c.whole) << c.what;
    }
    // Each load replaced the store, so it now holds what the last case kept.
    EXPECT_EQ(store.Count(), 1u);
    EXPECT_EQ(store.Get(0)->Fields(), (Fields{"ONE", "1"}));
}

TEST_F(SectionIo, UnwritableRecordsKeepTheOldFile) {
    test::WriteFileBytes(Path("out"), "old");
    FieldList tooLong("", "");
    tooLong.SetFields({std::string(250, 'A')});
    FieldList separator("", "");
    separator.SetFields({"A\xF0"
                         "B"});
    // In both cases the bad record is the second one. The result names index 1, gives EINVAL as
    // the errno, and the file still holds "old".
    for (const FieldList& bad : {tooLong, separator}) {
        store.RemoveAll();
        store.Append(FieldList("", ""));
        store.Append(bad);
        const SaveResult result = SaveSectionFileAt(Path("out"), 1, store, kDayFirst);
        EXPECT_EQ(result.status, SaveStatus::badRecord);
        EXPECT_EQ(result.record, 1u);
        EXPECT_EQ(result.error, EINVAL);
        EXPECT_EQ(test::ReadFileBytes(Path("out")), "old");
    }
    store.RemoveAll();
    // One record more than a header count can hold is refused before writing, with EFBIG.
    for (std::size_t i = 0; i <= kMaxRecordCount; ++i) {
        store.Append(FieldList("", ""));
    }
    const SaveResult result = SaveSectionFileAt(Path("out"), 1, store, kDayFirst);
    EXPECT_EQ(result.status, SaveStatus::tooManyRecords);
    EXPECT_EQ(result.error, EFBIG);
    EXPECT_EQ(test::ReadFileBytes(Path("out")), "old");
}

// Every failed write says why (an errno for strerror) and leaves the old file as it was.
TEST_F(SectionIo, FailedWritesTellWhyAndKeepTheOldFile) {
    store.Append(FieldList("", ""));
    test::WriteFileBytes(Path("old"), "old");
    test::WriteFileBytes(Path("plain"), "");
    // Keeps the data folder setting so it can be restored after it is pointed at a plain file.
    const std::string dataDir = std::getenv("Q415V_DATA_DIR");
    struct Case {
        const char* what;
        std::function<SaveResult()> write;
        int error;
    } cases[] = {
        {"save, no folder",
         [&] { return SaveSectionFileAt(Path("no/such/dir/q415v.0"), 1, store, kDayFirst); },
         ENOENT},
        {"create, no folder", [&] { return CreateEmptySectionFileAt(Path("no/q415v.0"), 1); },
         ENOENT},
        {"save, file too large",
         [&] {
             // A 32-byte size limit is below the 64-byte header, so even an empty file exceeds it.
             // The limit lasts only while the lambda runs.
             const test::FileSizeLimit limit(32);
             return SaveSectionFileAt(Path("old"), 1, store, kDayFirst);
         },
         EFBIG},
        {"create, file too large",
         [&] {
             const test::FileSizeLimit limit(32);
             return CreateEmptySectionFileAt(Path("old"), 1);
         },
         EFBIG},
        {"save, data folder is a file", [] { return SaveSectionFile(1); }, ENOTDIR},
        {"create, data folder is a file", [] { return CreateEmptySectionFile(1); }, ENOTDIR},
    };
    // Set after the lambdas are built but before they run, so the default-path calls find a
    // regular file where the folder should be and get ENOTDIR.
    setenv("Q415V_DATA_DIR", Path("plain").c_str(), 1);
    for (const Case& c : cases) {
        const SaveResult result = c.write();
        EXPECT_EQ(result.status, SaveStatus::writeFailed) << c.what;
        EXPECT_EQ(result.error, c.error) << c.what << ": " << std::strerror(result.error);
    }
    setenv("Q415V_DATA_DIR", dataDir.c_str(), 1);
    // After every failure "old" is unchanged, and a later successful save reports an error of 0.
    EXPECT_EQ(test::ReadFileBytes(Path("old")), "old");
    EXPECT_EQ(SaveSectionFileAt(Path("old"), 1, store, kDayFirst).error, 0);
}

// A disk that fails a write or the flush keeps the old file, for a save across several
// buffers as for the empty file.
TEST_F(SectionIo, DiskFaultsKeepTheOldFile) {
    // 40 records of about 204 bytes each make a file of about 8 KB, so the save spans several
    // write buffers.
    for (int i = 0; i < 40; ++i) {
        FieldList record("", "");
        record.SetFields({std::string(200, 'A'), std::to_string(i)});
        store.Append(record);
    }
    const struct {
        FailingDisk::Call call;
        int goodCalls;
    } faults[] = {{FailingDisk::Call::write, 0},
                  {FailingDisk::Call::write, 1},
                  {FailingDisk::Call::fsync, 0}};
    test::WriteFileBytes(Path("out"), "old");
    // The faults strike the new file (.out.<mark> beside it), not the copy that the history
    // keeps first.
    for (const auto& fault : faults) {
        FailingDisk disk(fault.call, fault.goodCalls, INT_MAX, "/.out.");
        EXPECT_EQ(SaveSectionFileAt(Path("out"), 3, store, kDayFirst).status,
                  SaveStatus::writeFailed);
        // Exactly one fault fired, so the save stopped at the first failure instead of retrying.
        EXPECT_EQ(disk.Failures(), 1);
        EXPECT_EQ(test::ReadFileBytes(Path("out")), "old");
    }
    for (const FailingDisk::Call call : {FailingDisk::Call::write, FailingDisk::Call::fsync}) {
        // The empty file is one 64-byte header, so only a fault on the first write or on the flush
        // applies.
        FailingDisk disk(call, 0, INT_MAX, "/.out.");
        EXPECT_FALSE(CreateEmptySectionFileAt(Path("out"), 3));
        EXPECT_EQ(disk.Failures(), 1);
        EXPECT_EQ(test::ReadFileBytes(Path("out")), "old");
    }
}

// A file's count holds at most 65,535 records, and a store of that many saves.
TEST_F(SectionIo, TheLargestCountSaves) {
    for (std::size_t i = 0; i < kMaxRecordCount; ++i) {
        store.Append(FieldList("", ""));
    }
    EXPECT_EQ(SaveSectionFileAt(Path("out"), 3, store, kDayFirst).status, SaveStatus::saved);
    const std::string saved = test::ReadFileBytes(Path("out"));
    // Each empty record in selector 3 becomes 4 bytes: the length byte, the per-record byte, a
    // separator and the terminator. The file is therefore 64 + 65535 × 4 = 262204 bytes.
    EXPECT_EQ(saved.size(), 64 + kMaxRecordCount * 4);
    EXPECT_EQ(saved.substr(0, 64), Header(3, kMaxRecordCount));
}

} // namespace
} // namespace q415v
