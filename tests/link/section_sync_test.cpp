// The sync's own file steps: the PC's side as read, and the merge written only over that.
#include "data/section_history.h"
#include "link/section_sync.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace q415v {
namespace {

// File section code of the one section that every test reads and writes.
constexpr int kMemo = 3;

// A memo with an empty body: leading 0x00, title, 0xF0 separator, closing 0x00. The nul bytes are
// built with std::string(1, '\0') because a string literal would stop at them.
std::string Memo(const std::string& title) {
    return std::string(1, '\0') + title + "\xF0" + std::string(1, '\0');
}

class SectionSync : public ::testing::Test {
protected:
    // Each test gets its own mkdtemp folder, named through Q415V_DATA_DIR, and starts from a file
    // holding memo A. That file is read into m_sides, and WriteMergedSection later compares the
    // file on disk against this reading.
    void SetUp() override {
        std::string name = (std::filesystem::temp_directory_path() / "q415v-sync-XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        m_dir = name;
        setenv("Q415V_DATA_DIR", m_dir.c_str(), 1);
        WriteFile({Memo("A")});
        ASSERT_EQ(ReadSyncSides(kMemo, m_sides), RawSectionRead::whole);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    void WriteFile(const std::vector<std::string>& records) {
        std::ofstream(SectionFilePath(kMemo), std::ios::binary)
            << RawSectionBytes({kMemo - 1, records});
    }
    // Reads the section back through the raw reader and fails the test unless the file is whole.
    std::vector<std::string> FileRecords() {
        RawSection section;
        std::string bytes;
        EXPECT_EQ(ReadRawSectionFile(SectionFilePath(kMemo), section, bytes),
                  RawSectionRead::whole);
        return section.records;
    }

    std::string m_dir;
    SyncSides m_sides;
};

TEST_F(SectionSync, TheMergeReplacesTheFileAsReadAndKeepsItInTheHistory) {
    int error = 0;
    EXPECT_EQ(WriteMergedSection(m_sides, {Memo("A"), Memo("B")}, error), MergedWrite::written);
    EXPECT_EQ(FileRecords(), (std::vector<std::string>{Memo("A"), Memo("B")}));
    EXPECT_EQ(ListHistory(SectionFilePath(kMemo)).size(), 1u);
}

// A merge equal to what was read leaves both the file and the history untouched.
TEST_F(SectionSync, AnUnchangedMergeWritesNothing) {
    int error = 0;
    EXPECT_EQ(WriteMergedSection(m_sides, {Memo("A")}, error), MergedWrite::unchanged);
    EXPECT_TRUE(ListHistory(SectionFilePath(kMemo)).empty());
}

// Rewriting the file after the read makes it differ from m_sides, so the merge is refused and the
// newer content stays.
TEST_F(SectionSync, AFileChangedMeanwhileIsLeftAsItIs) {
    WriteFile({Memo("A"), Memo("SAVED MEANWHILE")});
    int error = 0;
    EXPECT_EQ(WriteMergedSection(m_sides, {Memo("B")}, error), MergedWrite::changedMeanwhile);
    EXPECT_EQ(FileRecords(), (std::vector<std::string>{Memo("A"), Memo("SAVED MEANWHILE")}));
}

} // namespace
} // namespace q415v
