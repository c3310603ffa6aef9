/*
 * Tests the atomic file writer in a fresh folder per test. Data written in blocks replaces the
 * target only on a successful commit, each failure leaves its errno in Error(), and no temporary
 * file remains afterwards. CommitAsNew is checked to refuse a target that already exists. A
 * parameterised suite installs a failing disk that makes one write or the flush fail, then checks
 * that the old file and the folder's entry count stay as they were.
 */
#include "platform/atomic_file.h"
#include "tests/support/failing_disk.h"
#include "tests/support/file_size_limit.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace q415v {
namespace {

namespace fs = std::filesystem;
using test::FailingDisk;

class AtomicFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep separate runs and tests from sharing a folder;
        // remove_all clears whatever an earlier run with the same name left.
        m_dir = fs::temp_directory_path() /
                ("q415v-atomic-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const char* name) const { return (m_dir / name).string(); }
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Counts every entry, folders included, so a leftover temporary file shows up as one extra.
    std::size_t FileCount() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()));
    }

    // Replaces an old file with three blocks and commits.
    bool ReplaceOld() {
        Write(Path("target"), "old");
        AtomicFileWriter writer(Path("target"));
        for (int i = 0; i < 3; ++i) {
            writer.Write("new ");
        }
        return writer.Commit();
    }

    fs::path m_dir;
};

// Every failed step reports its errno, and no temporary file stays behind.
TEST_F(AtomicFile, FailuresTellWhy) {
    Write(Path("file"), "old");
    fs::create_directory(Path("dir"));
    struct Case {
        const char* what;
        std::string target;
        std::size_t bytes;
        int error;
    } cases[] = {
        {"missing folder", Path("none/q415v.0"), 10, ENOENT},
        {"folder is a file", Path("file/q415v.0"), 10, ENOTDIR},
        {"target is a folder", Path("dir"), 10, EISDIR},
        {"file size limit", Path("file"), 1000, EFBIG},
    };
    for (const Case& c : cases) {
        // Each case sets a 100-byte size limit: the 10-byte cases stay under it and fail only
        // because of their paths, while 1000 bytes are expected to end in EFBIG.
        const test::FileSizeLimit limit(100);
        AtomicFileWriter writer(c.target);
        writer.Write(std::string(c.bytes, 'x'));
        EXPECT_FALSE(writer.Commit()) << c.what;
        EXPECT_EQ(writer.Error(), c.error) << c.what;
    }
    // The file and dir made above are the only two entries left, and file still holds its old
    // text.
    EXPECT_EQ(Read(Path("file")), "old");
    EXPECT_EQ(FileCount(), 2u);
}

TEST_F(AtomicFile, CommitAsNewNeverReplacesAFile) {
    AtomicFileWriter first(Path("copy"));
    first.Write("first");
    // Two writers for the same path exist at once; whichever commits as new first takes the name.
    AtomicFileWriter late(Path("copy"));
    late.Write("late");
    EXPECT_TRUE(first.CommitAsNew());
    EXPECT_EQ(first.Error(), 0);
    // late is refused with EEXIST, and the single remaining entry shows that its temporary file is
    // gone too.
    EXPECT_FALSE(late.CommitAsNew());
    EXPECT_EQ(late.Error(), EEXIST);
    EXPECT_EQ(Read(Path("copy")), "first");
    EXPECT_EQ(FileCount(), 1u);

    // Commit, unlike CommitAsNew, may replace the file that now exists.
    AtomicFileWriter replacing(Path("copy"));
    replacing.Write("replaced");
    EXPECT_TRUE(replacing.Commit());
    EXPECT_EQ(Read(Path("copy")), "replaced");
}

TEST_F(AtomicFile, ReplacesTheFileWhenAllWentWell) {
    EXPECT_TRUE(ReplaceOld());
    EXPECT_EQ(Read(Path("target")), "new new new ");
    EXPECT_EQ(FileCount(), 1u);
}

struct DiskFault {
    const char* name;
    FailingDisk::Call call;
    // Passed to FailingDisk together with the call kind; each case expects exactly one failure to
    // be hit.
    int goodCalls;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const DiskFault& c, std::ostream* os) {
    *os << c.name;
}

// Reuses AtomicFile's folder and helpers for each DiskFault value.
class AtomicFileFault : public AtomicFile, public ::testing::WithParamInterface<DiskFault> {};

// A write that failed, or data that never reached the disk, must not take the old file's place.
TEST_P(AtomicFileFault, KeepsTheOldFileAndLeavesNothingBehind) {
    FailingDisk disk(GetParam().call, GetParam().goodCalls);
    EXPECT_FALSE(ReplaceOld());
    EXPECT_EQ(disk.Failures(), 1);
    EXPECT_EQ(Read(Path("target")), "old");
    EXPECT_EQ(FileCount(), 1u);
}

// The lambda names each instance after its case, for example
// Disk/AtomicFileFault.KeepsTheOldFileAndLeavesNothingBehind/LaterWrite.
INSTANTIATE_TEST_SUITE_P(Disk, AtomicFileFault,
                         ::testing::Values(DiskFault{"FirstWrite", FailingDisk::Call::write, 0},
                                           DiskFault{"LaterWrite", FailingDisk::Call::write, 1},
                                           DiskFault{"Flush", FailingDisk::Call::fsync, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace q415v
