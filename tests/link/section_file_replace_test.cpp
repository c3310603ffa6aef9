#include "data/section_history.h"
#include "link/section_file_replace.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace q415v {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SectionFileReplace : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("q415v-replace-" + std::to_string(getpid()));
        fs::create_directories(m_dir);
        // No profile there: the default history limit holds.
        setenv("Q415V_PROFILE", (m_dir / "none.ini").c_str(), 1);
        std::ofstream(m_dir / "q415v.2", std::ios::binary) << "old section";
        std::ofstream(m_dir / "records", std::ios::binary) << "new records";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
    const unsigned char m_header[3] = {'H', 'D', 'R'};
};

TEST_F(SectionFileReplace, WritesHeaderAndRecordsInPlaceOfTheOldFile) {
    PosixFile records(open((m_dir / "records").c_str(), O_RDONLY));
    ASSERT_TRUE(ReplaceSectionFile((m_dir / "q415v.2").string(), m_header, 3, records));
    EXPECT_EQ(Read(m_dir / "q415v.2"), "HDRnew records");
    // The file replaced went into the history, and nothing else is left beside them.
    const std::vector<HistoryVersion> kept = ListHistory((m_dir / "q415v.2").string());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Read(kept[0].path), "old section");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 3);
}

TEST_F(SectionFileReplace, AReadErrorKeepsTheOldFile) {
    // Reading a directory fails, as a failing disk would.
    PosixFile records(open(m_dir.c_str(), O_RDONLY | O_DIRECTORY));
    ASSERT_TRUE(records.IsOpen());
    EXPECT_FALSE(ReplaceSectionFile((m_dir / "q415v.2").string(), m_header, 3, records));
    EXPECT_EQ(Read(m_dir / "q415v.2"), "old section");
    // A replacement that did not happen adds nothing to the history.
    EXPECT_TRUE(ListHistory((m_dir / "q415v.2").string()).empty());
    EXPECT_FALSE(fs::exists(m_dir / "history" / "q415v.2") &&
                 !fs::is_empty(m_dir / "history" / "q415v.2"));
}

TEST_F(SectionFileReplace, AFileThatCannotBeKeptIsNotReplaced) {
    // A file where the history folder belongs: the old section cannot be kept.
    std::ofstream(m_dir / "history") << "in the way";
    PosixFile records(open((m_dir / "records").c_str(), O_RDONLY));
    EXPECT_FALSE(ReplaceSectionFile((m_dir / "q415v.2").string(), m_header, 3, records));
    EXPECT_EQ(Read(m_dir / "q415v.2"), "old section");
}

} // namespace
} // namespace q415v
