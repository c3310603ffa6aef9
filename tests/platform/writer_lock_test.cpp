/*
 * Tests WriterLock, which holds a lock file named .q415v-writer.lock in a given folder for the
 * object's lifetime. A second writer waits within a bound, tells a callback the lock's path and
 * then fails with EWOULDBLOCK; a FIFO, directory or symlink planted under the lock's name is
 * refused at once with a different error.
 */
#include "platform/writer_lock.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

namespace q415v {
namespace {

namespace fs = std::filesystem;

class WriterLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = "/tmp/q415v-writer-XXXXXX";
        // std::string::data gives a writable buffer, so mkdtemp fills in the X's in place.
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        m_dir = name;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string LockPath() const { return m_dir + "/.q415v-writer.lock"; }

    std::string m_dir;
};

TEST_F(WriterLockTest, ASecondWriterWaitsSaysSoAndThenFails) {
    const WriterLock first(m_dir);
    ASSERT_TRUE(first.Held());
    std::vector<std::string> told;
    // The callback is called once with the lock path; the last argument bounds the wait.
    const WriterLock second(
        m_dir, [&told](const std::string& path) { told.push_back(path); }, 100);
    EXPECT_FALSE(second.Held());
    // EWOULDBLOCK marks contention with another writer, as opposed to an unusable file.
    EXPECT_EQ(second.Error(), EWOULDBLOCK);
    EXPECT_EQ(told, std::vector<std::string>{LockPath()});
}

TEST_F(WriterLockTest, TheNextWriterGetsTheLockOnceTheFirstIsDone) {
    { const WriterLock first(m_dir); }
    const WriterLock next(m_dir, {}, 0);
    EXPECT_TRUE(next.Held());
}

// Names one way of planting something under the lock's name; PrintTo and the suite's name
// generator show that name.
struct PlantedLock {
    const char* name;
    void (*plant)(const std::string& path);
};

void PrintTo(const PlantedLock& c, std::ostream* os) {
    *os << c.name;
}

class PlantedWriterLock : public WriterLockTest,
                          public ::testing::WithParamInterface<PlantedLock> {};

// Whatever else sits under the lock's name is neither waited on nor followed.
TEST_P(PlantedWriterLock, IsRefusedAtOnce) {
    GetParam().plant(LockPath());
    const WriterLock lock(m_dir, {}, 0);
    EXPECT_FALSE(lock.Held());
    // A refusal, not contention: the error differs from EWOULDBLOCK.
    EXPECT_NE(lock.Error(), EWOULDBLOCK);
    EXPECT_FALSE(fs::exists(m_dir + "/target"));
}

INSTANTIATE_TEST_SUITE_P(
    Names, PlantedWriterLock,
    ::testing::Values(
        PlantedLock{"Fifo", [](const std::string& path) { mkfifo(path.c_str(), 0600); }},
        PlantedLock{"Directory", [](const std::string& path) { fs::create_directory(path); }},
        PlantedLock{"Symlink",
                    [](const std::string& path) {
                        // The link points at a target inside the test folder, which the lock must
                        // not create.
                        fs::create_symlink(fs::path(path).parent_path() / "target", path);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace q415v
