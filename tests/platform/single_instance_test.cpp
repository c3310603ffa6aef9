/*
 * Tests SingleInstanceLock, a lock on a path that lets one process run at a time, and
 * InstanceLockPath, which picks each user's lock file. TryAcquire says whether the program may
 * start and IsHeld whether the lock is owned, so an unusable lock file lets the program start
 * without holding anything. Forked probes play the other instance.
 */
#include "platform/single_instance.h"
#include "tests/platform/forked_probe.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace q415v {
namespace {

namespace fs = std::filesystem;

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        char dir[] = "/tmp/q415v_instance.XXXXXX";
        // mkdtemp fills in the X's, giving each test its own folder, which TearDown removes.
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_dir = dir;
        m_lock = m_dir + "/q415v.lock";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string m_dir;
    std::string m_lock;
};

TEST_F(SingleInstanceTest, SecondInstanceIsRefusedWhileTheFirstHoldsTheLock) {
    const std::string path = m_lock;
    test::ForkedProbe secondInstance([path] { return SingleInstanceLock(path).TryAcquire(); });

    SingleInstanceLock first(m_lock);
    ASSERT_TRUE(first.TryAcquire());
    EXPECT_TRUE(first.IsHeld());
    // Acquiring again while already held still succeeds.
    EXPECT_TRUE(first.TryAcquire());
    // Another process is refused while this one holds the lock, and accepted once it is released.
    EXPECT_FALSE(secondInstance.Ask());

    first.Release();
    EXPECT_FALSE(first.IsHeld());
    EXPECT_TRUE(secondInstance.Ask());
}

TEST_F(SingleInstanceTest, TheLockEndsWithTheProcessThatHeldIt) {
    const std::string path = m_lock;
    SingleInstanceLock mine(m_lock);
    {
        test::ForkedProbe runningInstance([path] {
            static SingleInstanceLock held(path); // kept until the process is killed
            return held.TryAcquire();
        });
        ASSERT_TRUE(runningInstance.Ask());
        // While another process holds the lock, this one is refused.
        EXPECT_FALSE(mine.TryAcquire());
    }
    // Ending the probe's scope ends its process, and the lock with it.
    EXPECT_TRUE(mine.TryAcquire());
    EXPECT_TRUE(mine.IsHeld());
}

TEST_F(SingleInstanceTest, LockFileIsPrivateToTheUser) {
    SingleInstanceLock lock(m_lock);
    ASSERT_TRUE(lock.TryAcquire());
    struct stat st {};
    ASSERT_EQ(lstat(m_lock.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    // Only the owner may read and write the lock file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A lock file that cannot be used safely must not keep the program from starting, and a
// planted link must not be followed.
TEST_F(SingleInstanceTest, UnusableLockFileDoesNotBlockTheStart) {
    const std::string target = m_dir + "/target";
    // A link to a path that does not exist, a directory, a file in a missing folder and, as root,
    // a file given to another owner.
    fs::create_symlink(target, m_dir + "/link.lock");
    fs::create_directory(m_dir + "/dir.lock");
    std::vector<std::string> unusable = {m_dir + "/link.lock", m_dir + "/dir.lock",
                                         m_dir + "/missing/q415v.lock"};
    if (geteuid() == 0) {
        const std::string foreign = m_dir + "/foreign.lock";
        std::ofstream(foreign) << "";
        ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
        unusable.push_back(foreign);
    }
    for (const std::string& path : unusable) {
        SingleInstanceLock lock(path);
        // Each still allows the start, yet no lock is held.
        EXPECT_TRUE(lock.TryAcquire()) << path;
        EXPECT_FALSE(lock.IsHeld()) << path;
    }
    // The link was not followed, so its target was never created.
    EXPECT_FALSE(fs::exists(target));
}

TEST(InstanceLockPathTest, OneLockPerUserInTheRuntimeFolder) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // The value is copied because setenv and unsetenv may invalidate the pointer getenv returned.
    const std::string restore = saved != nullptr ? saved : "";
    // The name carries the effective user id, so each user gets a lock of their own.
    const std::string name = "/q415v-" + std::to_string(geteuid()) + ".lock";

    setenv("XDG_RUNTIME_DIR", "/run/user/4242", 1);
    EXPECT_EQ(InstanceLockPath(), "/run/user/4242" + name);
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(InstanceLockPath(), "/tmp" + name);

    // If the variable was unset at the start, the unsetenv above already restored that.
    if (saved != nullptr) {
        setenv("XDG_RUNTIME_DIR", restore.c_str(), 1);
    }
}

} // namespace
} // namespace q415v
