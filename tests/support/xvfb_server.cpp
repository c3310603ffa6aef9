/*
 * Starts a private Xvfb with -displayfd, so the server picks a free display number and writes it
 * to a pipe. The constructor reads that number within a ten-second deadline and stores ":N", or
 * else a reason in m_problem. The destructor sends SIGTERM and reaps the child. Run spawns another
 * program found through PATH, waits for it, and reports success only on a zero exit status.
 */
#include "tests/support/xvfb_server.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace q415v::test {
namespace {

constexpr int kStartDeadlineMs = 10000;

// The pointers point into the strings of arguments, so arguments must outlive the result and stay
// unchanged; the trailing null ends the argv array.
std::vector<char*> ArgumentPointers(std::vector<std::string>& arguments) {
    std::vector<char*> pointers;
    for (std::string& argument : arguments) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Reads the display number the server writes to its descriptor, up to the newline.
std::string ReadDisplayNumber(int fd) {
    std::string number;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartDeadlineMs);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Each poll waits only for the time left, so the whole read stays within the deadline; a
        // timeout or a poll error gives up with an empty result.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        char c = 0;
        // End of file, when the server exits without writing, also ends the read with an empty
        // result.
        if (read(fd, &c, 1) != 1) {
            break;
        }
        if (c == '\n') {
            return number;
        }
        number.push_back(c);
    }
    return {};
}

} // namespace

XvfbServer::XvfbServer() {
    if (access("/usr/bin/Xvfb", X_OK) != 0) {
        m_problem = "Xvfb is not installed (package xvfb)";
        return;
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        m_problem = "no pipe for Xvfb";
        return;
    }
    std::vector<std::string> arguments = {"/usr/bin/Xvfb", "-displayfd", std::to_string(pipeFds[1]),
                                          "-noreset",      "-nolisten",  "tcp",
                                          "-screen",       "0",          "640x480x24"};
    std::vector<char*> argv = ArgumentPointers(arguments);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child closes only the read end; the write end stays open in it, since Xvfb writes the
    // display number to that descriptor.
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    // Descriptor 2 in the child is reopened on /dev/null, hiding the server's messages.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its copy of the write end so that, once the child's copy closes too, read
    // reports end of file instead of blocking.
    close(pipeFds[1]);
    if (spawned != 0) {
        m_pid = -1;
        close(pipeFds[0]);
        m_problem = "Xvfb did not start";
        return;
    }
    const std::string number = ReadDisplayNumber(pipeFds[0]);
    close(pipeFds[0]);
    if (number.empty()) {
        m_problem = "Xvfb named no display in time";
        // The server process may still be running here; m_pid stays set, so the destructor still
        // stops and reaps it.
        return;
    }
    m_display = ":" + number;
}

XvfbServer::~XvfbServer() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int status = 0;
        // The wait is retried after signal interruptions so that the child is reaped and leaves no
        // zombie.
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

bool XvfbServer::Run(const std::vector<std::string>& command) const {
    std::vector<std::string> arguments = command;
    std::vector<char*> argv = ArgumentPointers(arguments);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    // A program killed by a signal or exiting with a non-zero status counts as failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace q415v::test
