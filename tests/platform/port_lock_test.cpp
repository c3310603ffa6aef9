/*
 * Tests the serial port's lock files against a pseudo-terminal, in a lock directory of each test's
 * own chosen through Q415V_LOCK_DIR. SetUp sets the variable and works out the lock file's path;
 * TearDown closes the port before removing the directory, so a failed test leaves no lock behind.
 * The tests cover the lock's name and content, taking over stale locks, refusing what is no plain
 * lock file, and opening without a lock directory, with PortHeldBy checked to agree with each
 * open.
 */
#include "platform/port_lock.h"
#include "platform/serial_port.h"
#include "tests/platform/forked_probe.h"
#include "tests/support/pty_pair.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace q415v {
namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The id of a process that has ended.
int DeadPid() {
    // The child exits at once and is reaped here, so the returned id names no running process.
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}

std::string PidText(int pid) {
    char text[16];
    // Lock content is the id right-aligned in ten columns and ended by a newline; 42, for example,
    // gives eight spaces, "42" and "\n".
    std::snprintf(text, sizeof text, "%10d\n", pid);
    return text;
}

// A lock directory of the test's own, with a pseudo-terminal to lock.
class PortLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "q415v-lock-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        // The old value is kept so TearDown can put it back for later tests.
        const char* previous = std::getenv("Q415V_LOCK_DIR");
        m_previous = previous != nullptr ? previous : "";
        setenv("Q415V_LOCK_DIR", m_dir.c_str(), 1);
        ASSERT_TRUE(m_pty.IsOpen());
        // The lock file is named after the terminal's slave path, so its path is known before any
        // open.
        m_lockFile = m_dir / PortLockName(m_pty.SlavePath());
    }
    void TearDown() override {
        // Closing first releases any lock the test left, before the directory holding it is
        // removed.
        ClosePort();
        setenv("Q415V_LOCK_DIR", m_previous.c_str(), 1);
        std::filesystem::remove_all(m_dir);
    }

    bool OpenTestPort(PortHolder* holder = nullptr) {
        return OpenPortPath(m_pty.SlavePath().c_str(), holder);
    }

    std::filesystem::path m_dir;
    std::filesystem::path m_lockFile;
    std::string m_previous;
    test::PtyPair m_pty;
};

TEST(PortLockNameTest, IsTheDeviceNameBelowDev) {
    EXPECT_EQ(PortLockName("/dev/ttyUSB0"), "LCK..ttyUSB0");
    EXPECT_EQ(PortLockName("/dev/ttyS0"), "LCK..ttyS0");
    // Below /dev the subdirectory is kept, its slash becoming an underscore.
    EXPECT_EQ(PortLockName("/dev/pts/3"), "LCK..pts_3");
    // Outside /dev only the last path name is used.
    EXPECT_EQ(PortLockName("/tmp/ports/ttyV0"), "LCK..ttyV0");
}

TEST_F(PortLockTest, TheOpenPortHoldsALockFileWithThisProcessId) {
    ASSERT_TRUE(OpenTestPort());
    EXPECT_EQ(ReadText(m_lockFile), PidText(getpid()));
    ClosePort();
    EXPECT_FALSE(std::filesystem::exists(m_lockFile));
}

struct ExistingLock {
    const char* name;
    std::string content;
    bool taken; // the open takes the lock over
};

// Locks of dead processes, and files that name no process, are taken over; a live process's
// lock refuses the port and names the process, as the look-up before the open does.
TEST_F(PortLockTest, AnExistingLockIsTakenOverOnlyWhenItsProcessIsGone) {
    m_pty.ReleaseSlave(); // the live process holds only the lock, not the terminal
    // The forked child stays alive until the probe is destroyed, so its id is a live process that
    // holds the lock but not the terminal.
    test::ForkedProbe liveProgram([] { return true; });
    const std::vector<ExistingLock> cases = {
        {"dead process", PidText(DeadPid()), true},
        {"short form of a dead process", std::to_string(DeadPid()) + "\n", true},
        {"no process id", "garbage\n", true},
        {"empty", "", true},
        {"live process", PidText(liveProgram.Pid()), false},
    };
    for (const ExistingLock& lock : cases) {
        // Each case starts from a lock file with exactly this content; the remove at the loop's
        // end clears it for the next.
        std::ofstream(m_lockFile, std::ios::binary) << lock.content;
        // The doctor's look-up sees what the open will find, and takes nothing over.
        const std::optional<PortHolder> seen = PortHeldBy(m_pty.SlavePath().c_str());
        // The look-up reports a holder only for the live process's lock; stale or unreadable
        // content counts as no holder.
        EXPECT_EQ(seen ? seen->pid : 0, lock.taken ? 0 : liveProgram.Pid()) << lock.name;
        EXPECT_EQ(ReadText(m_lockFile), lock.content) << lock.name;
        PortHolder holder;
        EXPECT_EQ(OpenTestPort(&holder), lock.taken) << lock.name;
        if (lock.taken) {
            // A taken-over lock is rewritten in full with this process's id.
            EXPECT_EQ(ReadText(m_lockFile), PidText(getpid())) << lock.name;
            EXPECT_EQ(holder.pid, 0) << lock.name;
        } else {
            EXPECT_EQ(ReadText(m_lockFile), lock.content) << lock.name;
            EXPECT_EQ(holder.pid, liveProgram.Pid()) << lock.name;
            // The refusal names the holding process as well as giving its id.
            EXPECT_EQ(holder.name, ProcessName(liveProgram.Pid())) << lock.name;
        }
        ClosePort();
        // Closing removes only a lock that this process made.
        EXPECT_EQ(std::filesystem::exists(m_lockFile), !lock.taken) << lock.name;
        // After a refusal the live lock is still there; removing it keeps it out of the next case.
        std::filesystem::remove(m_lockFile);
    }
}

struct PlantedLock {
    const char* name;
    void (*plant)(const std::filesystem::path& lockFile);
    const char* problem;
};

void PrintTo(const PlantedLock& c, std::ostream* os) {
    *os << c.name;
}

class PlantedPortLock : public PortLockTest, public ::testing::WithParamInterface<PlantedLock> {};

// What is no lock file under the lock's name refuses the port at once (no wait on a FIFO, no
// link followed), and is named with what is wrong with it, by the open and by the look-up.
TEST_P(PlantedPortLock, RefusesThePortAndNamesTheLockFile) {
    m_pty.ReleaseSlave();
    // The planted object takes the lock file's name before any open.
    GetParam().plant(m_lockFile);
    const std::optional<PortHolder> seen = PortHeldBy(m_pty.SlavePath().c_str());
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->pid, 0);
    EXPECT_EQ(seen->lockPath, m_lockFile.string());
    EXPECT_EQ(seen->lockProblem, GetParam().problem);
    PortHolder holder;
    EXPECT_FALSE(OpenTestPort(&holder));
    EXPECT_EQ(holder.lockPath, m_lockFile.string());
    EXPECT_EQ(holder.lockProblem, GetParam().problem);
    // symlink_status does not follow a link, so this checks that the planted object itself is
    // still there.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(m_lockFile)));
    // Nothing was created through the planted link, so the open did not follow it.
    EXPECT_FALSE(std::filesystem::exists(m_dir / "target"));
}

// The last argument makes each case's name the name of its instance.
INSTANTIATE_TEST_SUITE_P(Names, PlantedPortLock,
                         ::testing::Values(PlantedLock{"Fifo",
                                                       [](const std::filesystem::path& lock) {
                                                           mkfifo(lock.c_str(), 0644);
                                                       },
                                                       "is a FIFO, not a lock file"},
                                           PlantedLock{"Folder",
                                                       [](const std::filesystem::path& lock) {
                                                           std::filesystem::create_directory(lock);
                                                       },
                                                       "is a folder, not a lock file"},
                                           PlantedLock{"Symlink",
                                                       [](const std::filesystem::path& lock) {
                                                           std::filesystem::create_symlink(
                                                               lock.parent_path() / "target", lock);
                                                       },
                                                       "is a symbolic link, not a lock file"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortLockTest, WithoutAWritableLockDirectoryThePortIsUsedWithoutALock) {
    // The lock directory now points at a path that does not exist.
    setenv("Q415V_LOCK_DIR", (m_dir / "missing").c_str(), 1);
    EXPECT_TRUE(OpenTestPort());
    EXPECT_TRUE(PortIsOpen());
    // Neither the missing directory nor any lock file was created.
    EXPECT_TRUE(std::filesystem::is_empty(m_dir));
}

TEST_F(PortLockTest, NoLockFileIsMadeForAPathThatIsNoPort) {
    const std::string plain = (m_dir / "ttyPlain").string();
    std::ofstream(plain) << "x";
    // A regular file is no terminal, so the open fails.
    EXPECT_FALSE(OpenPortPath(plain.c_str()));
    EXPECT_FALSE(std::filesystem::exists(m_dir / PortLockName(plain)));
}

} // namespace
} // namespace q415v
