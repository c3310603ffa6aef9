#include "data/section_file.h"
#include "data/section_history.h"
#include "data/section_io.h"
#include "data/sections.h"
#include "tests/support/test_env.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace q415v {
namespace {

namespace fs = std::filesystem;

// Saves the personal telephone book with one record per name.
SaveResult SaveNames(const std::vector<std::string>& names) {
    // Clears g_records first so the save holds exactly the given names, not what earlier calls
    // appended.
    g_records.RemoveAll();
    for (const std::string& name : names) {
        FieldList record;
        record.SetFields({name, "", "", "", ""});
        g_records.Append(record);
    }
    return SaveSectionFile(1);
}

class SectionHistory : public ::testing::Test {
protected:
    void SetUp() override {
        // The limit is read again on each save, so a test may rewrite the profile between saves.
        test::WriteUserProfile("historyversions=3\n");
        // A fresh data folder means no earlier file or version counts against the limit.
        fs::remove_all(test::ScratchDir() + "/data");
        fs::create_directories(test::ScratchDir() + "/data");
        m_path = SectionFilePath(1);
    }
    std::vector<std::string> KeptBytes() const {
        // The returned bytes are in ListHistory's order, so comparisons also check that oldest
        // comes first.
        std::vector<std::string> kept;
        for (const HistoryVersion& version : ListHistory(m_path)) {
            kept.push_back(test::ReadFileBytes(version.path));
        }
        return kept;
    }
    std::string m_path;
};

// The first save has no file to replace. Saves two to five replace files[0] to files[3], and the
// limit of three drops files[0].
TEST_F(SectionHistory, EverySaveKeepsTheFileItReplacesAndTheOldestGoAtTheLimit) {
    std::vector<std::string> files;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        ASSERT_TRUE(SaveNames({name}));
        files.push_back(test::ReadFileBytes(m_path));
    }
    // Four files were replaced; the limit of three keeps the newest of them.
    EXPECT_EQ(KeptBytes(), (std::vector<std::string>{files[1], files[2], files[3]}));
    const std::vector<HistoryVersion> versions = ListHistory(m_path);
    // The newest version is last. Its record count, size and name suffix ("_1r" for one record)
    // come from the replaced file.
    EXPECT_EQ(versions.back().records, 1);
    EXPECT_EQ(versions.back().size, files[3].size());
    EXPECT_TRUE(versions.back().name.ends_with("Z_1r")) << versions.back().name;
    EXPECT_EQ(HistoryDirOf(m_path), test::ScratchDir() + "/data/history/q415v.0");
}

// The second save keeps the first file. The third would keep identical bytes again, so the history
// still holds one version.
TEST_F(SectionHistory, TheSameBytesAreKeptOnce) {
    ASSERT_TRUE(SaveNames({"A"}));
    ASSERT_TRUE(SaveNames({"A"}));
    ASSERT_TRUE(SaveNames({"A"}));
    EXPECT_EQ(ListHistory(m_path).size(), 1u);
}

// One version (the "A" file) exists before the refused save.
TEST_F(SectionHistory, ASaveThatFailsAddsNothing) {
    ASSERT_TRUE(SaveNames({"A"}));
    ASSERT_TRUE(SaveNames({"B"}));
    const std::vector<std::string> before = KeptBytes();
    const std::string file = test::ReadFileBytes(m_path);
    // The separator byte cannot stand in a field: the save is refused.
    EXPECT_EQ(SaveNames({"X\xF0Y"}).status, SaveStatus::badRecord);
    EXPECT_EQ(test::ReadFileBytes(m_path), file);
    EXPECT_EQ(KeptBytes(), before);
}

// The copy into history is made before the file is replaced. When that copy cannot be written, the
// save stops with writeFailed and an errno, and the old file stays.
TEST_F(SectionHistory, AFileThatCannotBeKeptIsNotReplaced) {
    ASSERT_TRUE(SaveNames({"A"}));
    const std::string file = test::ReadFileBytes(m_path);
    // A file where the history folder belongs: no version can be written.
    test::WriteFileBytes(test::ScratchDir() + "/data/history", "in the way");
    const SaveResult result = SaveNames({"B"});
    EXPECT_EQ(result.status, SaveStatus::writeFailed);
    EXPECT_NE(result.error, 0);
    EXPECT_EQ(test::ReadFileBytes(m_path), file);
}

// With a limit of 0 the saves still succeed. They add no version and prune none of the two already
// kept.
TEST_F(SectionHistory, LimitZeroKeepsNothingAndTouchesNothingKept) {
    ASSERT_TRUE(SaveNames({"A"}));
    ASSERT_TRUE(SaveNames({"B"}));
    const std::vector<std::string> before = KeptBytes();
    test::WriteUserProfile("historyversions=0\n");
    ASSERT_TRUE(SaveNames({"C"}));
    ASSERT_TRUE(SaveNames({"D"}));
    EXPECT_EQ(KeptBytes(), before);
}

// Runs the same fixture once per invalid profile value.
class HistoryLimitValue : public SectionHistory,
                          public ::testing::WithParamInterface<const char*> {};

// A value that is no plain number keeps the default, and says so, instead of reading as 0 and
// turning the history off.
TEST_P(HistoryLimitValue, KeepsTheDefaultAndSaysSo) {
    // The values cover letters, a negative number, trailing junk, and a number beyond the int
    // range.
    test::WriteUserProfile(std::string("historyversions=") + GetParam() + "\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(HistoryLimit(), kDefaultHistoryLimit);
    const std::string said = ::testing::internal::GetCapturedStderr();
    // The message on stderr quotes the offending profile line.
    EXPECT_NE(said.find(std::string("historyversions=") + GetParam()), std::string::npos) << said;
    ASSERT_TRUE(SaveNames({"A"}));
    ASSERT_TRUE(SaveNames({"B"}));
    // With the default limit in force, two saves keep one version.
    EXPECT_EQ(KeptBytes().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Invalid, HistoryLimitValue,
                         ::testing::Values("abc", "-3", "5x", "9999999999"),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(SectionHistory, APlainNumberIsTheLimit) {
    test::WriteUserProfile("historyversions=7\n");
    EXPECT_EQ(HistoryLimit(), 7);
}

// A file that fails the header check is still kept before the empty file replaces it. Its version
// has records -1 and a name ending "Z_invalid".
TEST_F(SectionHistory, CreatingAnEmptyFileOverAnInvalidOneKeepsIt) {
    test::WriteFileBytes(m_path, "not a section file");
    ASSERT_TRUE(CreateEmptySectionFile(1));
    const std::vector<HistoryVersion> versions = ListHistory(m_path);
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0].records, -1);
    EXPECT_TRUE(versions[0].name.ends_with("Z_invalid"));
    EXPECT_EQ(test::ReadFileBytes(versions[0].path), "not a section file");
}

TEST_F(SectionHistory, FilesThatAreNoVersionsAreNotListedNorPruned) {
    const std::string dir = HistoryDirOf(m_path);
    fs::create_directories(dir);
    test::WriteFileBytes(dir + "/notes.txt", "mine");
    // One foreign file plus a name shaped like a version but with an extra suffix.
    test::WriteFileBytes(dir + "/20261212T204705.123Z_1r.AbC123", "a writer's leftover");
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
        ASSERT_TRUE(SaveNames({name}));
    }
    // Six saves replace five files and three are listed, so neither foreign file is counted.
    // notes.txt also survives pruning.
    EXPECT_EQ(ListHistory(m_path).size(), 3u);
    EXPECT_EQ(test::ReadFileBytes(dir + "/notes.txt"), "mine");
}

} // namespace
} // namespace q415v
