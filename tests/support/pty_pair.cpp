/*
 * Test helpers for feeding and reading the master end of the program's pseudo-terminal. The
 * constructor opens the terminal and stores whether that worked, which tests check through IsOpen
 * before using the descriptors. Writing loops until every byte is sent. Reading waits with poll
 * against one overall deadline.
 */
#include "tests/support/pty_pair.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <poll.h>
#include <unistd.h>

namespace q415v::test {

PtyPair::PtyPair() : m_open(m_terminal.Open()) {}

bool PtyPair::WriteToMaster(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(Master(), bytes.data() + done, bytes.size() - done);
        // An interrupted write is retried. Any other error, or a write of zero bytes, returns
        // false.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string PtyPair::ReadFromMaster(std::size_t count, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string bytes;
    while (bytes.size() < count) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready{Master(), POLLIN, 0};
        // The time left is recomputed each round, so the total wait stays within timeoutMs. A poll
        // timeout or error returns whatever was read so far.
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        char buffer[256];
        // Asks for no more than the bytes still wanted, so never more than count bytes come back.
        const std::size_t want = std::min(sizeof buffer, count - bytes.size());
        const ssize_t n = read(Master(), buffer, want);
        if (n <= 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

} // namespace q415v::test
