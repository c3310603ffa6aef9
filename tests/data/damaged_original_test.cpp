/*
 * Tests KeepDamagedOriginal, which copies a file that loads as damaged to a new name beside it.
 * Each test works in its own scratch directory named after the test, so the sorted listing from
 * Names() shows exactly what a call left behind. The copy takes the first free name among
 * .damaged, .damaged.1 and onwards, and leaves the original and earlier copies untouched. A
 * missing file counts as success with an empty name. A failure returns false with errno set and
 * leaves no partial copy.
 */
#include "data/damaged_original.h"
#include "data/section_file.h"
#include "data/section_io.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/test_env.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>

namespace q415v {
namespace {

namespace fs = std::filesystem;

// Day-first dates on a 24-hour clock, as the date and time tests show for these two codes.
const DateLocale kDayFirst{"1", "1"};

// A memo file whose header announces three records and holds one: it loads as damaged.
std::string DamagedMemoFile(std::size_t filler) {
    const SectionHeader header = MakeSectionHeader(2, 3);
    const std::string body = "TITLE\xF0" + std::string(filler, 'X') + '\x00';
    std::string bytes(header.begin(), header.end());
    // The body is preceded by a byte holding its length plus one, then a zero byte; with filler
    // 200 the body is 5 + 1 + 200 + 1 = 207 bytes, so that byte is 208, which still fits in a
    // char.
    return bytes + static_cast<char>(body.size() + 1) + '\x00' + body;
}

class DamagedOriginal : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = test::ScratchDir() + "/" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directory(m_dir);
        m_path = m_dir + "/q415v.2";
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // Directory order is unspecified, so the names are sorted before tests compare them.
        for (const fs::directory_entry& entry : fs::directory_iterator(m_dir)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string m_dir;
    std::string m_path;
};

TEST_F(DamagedOriginal, KeptBesideTheFileWithEveryByte) {
    // Larger than one block of the copy, so that the copy takes several reads.
    const std::string bytes = DamagedMemoFile(200) + std::string(9000, '\x7E');
    test::WriteFileBytes(m_path, bytes);
    RecordStore store;
    // Confirms the bytes really load as damaged before a copy of them is asked for.
    ASSERT_EQ(LoadSectionFileAt(m_path, 3, store, kDayFirst), LoadResult::damaged);

    std::string kept;
    EXPECT_TRUE(KeepDamagedOriginal(m_path, &kept));
    EXPECT_EQ(kept, m_path + ".damaged");
    EXPECT_EQ(test::ReadFileBytes(kept), bytes);
    EXPECT_EQ(test::ReadFileBytes(m_path), bytes);
    // Only the original and its one copy exist afterwards, so the copy used no temporary name that
    // stayed behind.
    EXPECT_EQ(Names(), (std::vector<std::string>{"q415v.2", "q415v.2.damaged"}));
}

TEST_F(DamagedOriginal, EarlierCopiesAreNeverReplaced) {
    test::WriteFileBytes(m_path, DamagedMemoFile(10));
    test::WriteFileBytes(m_path + ".damaged", "first");
    test::WriteFileBytes(m_path + ".damaged.1", "second");
    // A dangling symlink still occupies .damaged.2, so the next free name is .damaged.3.
    fs::create_symlink(m_dir + "/nowhere", m_path + ".damaged.2");

    std::string kept;
    EXPECT_TRUE(KeepDamagedOriginal(m_path, &kept));
    EXPECT_EQ(kept, m_path + ".damaged.3");
    EXPECT_EQ(test::ReadFileBytes(kept), DamagedMemoFile(10));
    EXPECT_EQ(test::ReadFileBytes(m_path + ".damaged"), "first");
    EXPECT_EQ(test::ReadFileBytes(m_path + ".damaged.1"), "second");
    EXPECT_TRUE(fs::is_symlink(m_path + ".damaged.2"));
    // The link's target was not created, so the copy did not write through the link.
    EXPECT_FALSE(fs::exists(m_dir + "/nowhere"));
}

TEST_F(DamagedOriginal, NoFileLeavesNothingToKeep) {
    std::string kept = "stale";
    // A missing file counts as success, and the out-parameter is cleared rather than left holding
    // its old text.
    EXPECT_TRUE(KeepDamagedOriginal(m_path, &kept));
    EXPECT_EQ(kept, "");
    EXPECT_TRUE(Names().empty());
}

// When no copy can be made the caller is told why, and neither the file nor a half copy is
// left changed or behind.
TEST_F(DamagedOriginal, FailureToKeepIsReported) {
    fs::create_directory(m_dir + "/folder");
    // A directory cannot be copied, so the call fails with EINVAL.
    EXPECT_FALSE(KeepDamagedOriginal(m_dir + "/folder"));
    EXPECT_EQ(errno, EINVAL);

    const std::string bytes = DamagedMemoFile(200);
    test::WriteFileBytes(m_path, bytes);
    {
        // While this guard lives, written files are limited to 100 bytes, below the 207-byte body
        // alone, so the copy fails with EFBIG.
        const test::FileSizeLimit limit(100);
        std::string kept = "stale";
        EXPECT_FALSE(KeepDamagedOriginal(m_path, &kept));
        EXPECT_EQ(errno, EFBIG);
        EXPECT_EQ(kept, "");
    }
    EXPECT_EQ(test::ReadFileBytes(m_path), bytes);
    // Only the directory and the original remain, so the failed copy left no partial .damaged
    // file.
    EXPECT_EQ(Names(), (std::vector<std::string>{"folder", "q415v.2"}));
}

} // namespace
} // namespace q415v
