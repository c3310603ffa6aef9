#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace q415v::test {

// A private X server (Xvfb) for the tests that need a real one. It runs with -noreset, so the
// keymap a test sets stays when the test's last connection closes.
class XvfbServer {
public:
    // Starts the server and waits (within a deadline) until it names its display.
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // False where Xvfb is missing or did not come up; Problem() says why.
    bool IsRunning() const { return !m_display.empty(); }
    const std::string& Problem() const { return m_problem; }
    // ":N"
    const std::string& Display() const { return m_display; }

    // Runs a program with its arguments against this display; true when it exits with 0.
    bool Run(const std::vector<std::string>& arguments) const;

private:
    pid_t m_pid = -1;
    std::string m_display;
    std::string m_problem;
};

} // namespace q415v::test
