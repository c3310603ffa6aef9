// Runs the program itself: a second copy started while one runs must end at once, silently,
// with exit status 0.
#include "platform/single_instance.h"
#include "tests/support/temp_profile.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace q415v {
namespace {

using Clock = std::chrono::steady_clock;

pid_t Start() {
    const pid_t pid = fork();
    if (pid == 0) {
        execl(Q415V_BINARY, Q415V_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Waits for the child to end; false when it still runs after the deadline (it is killed then).
bool WaitForExit(pid_t pid, int& status, std::chrono::seconds limit) {
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
}

// True once some other process holds the program's lock.
bool LockTakenWithin(std::chrono::seconds limit) {
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        SingleInstanceLock probe;
        if (!probe.TryAcquire()) {
            return true;
        }
        probe.Release();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(SingleInstance, SecondCopyEndsAtOnceAndTheNextStartRunsAgain) {
    const std::string runtime = test::TempDir() + "/runtime";
    ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    test::ResetUserProfile("[interface]\nlanguage=0\n");

    const pid_t first = Start();
    ASSERT_TRUE(LockTakenWithin(std::chrono::seconds(20)));

    int status = 0;
    ASSERT_TRUE(WaitForExit(Start(), status, std::chrono::seconds(20)));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // The first copy is still running and untouched.
    EXPECT_EQ(waitpid(first, &status, WNOHANG), 0);
    kill(first, SIGTERM);
    waitpid(first, &status, 0);

    SingleInstanceLock next;
    EXPECT_TRUE(next.TryAcquire());
    EXPECT_TRUE(next.IsHeld());
}

} // namespace
} // namespace q415v
