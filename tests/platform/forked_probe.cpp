#include "tests/platform/forked_probe.h"

#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace q415v::test {
namespace {

// A bound for a child that hangs, so the test fails instead of waiting for ever.
constexpr int kAnswerTimeoutMs = 10000;

[[noreturn]] void ServeChecks(int socket, const std::function<bool()>& check) {
    char request = 0;
    while (recv(socket, &request, 1, 0) == 1) {
        const char answer = check() ? '1' : '0';
        if (send(socket, &answer, 1, MSG_NOSIGNAL) != 1) {
            break;
        }
    }
    _exit(0);
}

} // namespace

ForkedProbe::ForkedProbe(std::function<bool()> check) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        return;
    }
    m_child = fork();
    if (m_child == 0) {
        close(ends[0]);
        ServeChecks(ends[1], check);
    }
    close(ends[1]);
    m_socket = ends[0];
}

ForkedProbe::~ForkedProbe() {
    if (m_socket >= 0) {
        close(m_socket);
    }
    if (m_child > 0) {
        // The child holds nothing worth a clean end; do not wait on one stuck in its check.
        kill(m_child, SIGKILL);
        waitpid(m_child, nullptr, 0);
    }
}

bool ForkedProbe::Ask() {
    const char request = '?';
    if (m_child <= 0 || send(m_socket, &request, 1, MSG_NOSIGNAL) != 1) {
        return false;
    }
    pollfd ready{m_socket, POLLIN, 0};
    char answer = 0;
    return poll(&ready, 1, kAnswerTimeoutMs) == 1 && recv(m_socket, &answer, 1, 0) == 1 &&
           answer == '1';
}

} // namespace q415v::test
