#pragma once

#include <functional>
#include <sys/types.h>

namespace q415v::test {

// Runs a check in a second process, as another copy of the program started beside this one
// would. The child is forked at construction, so create the probe before this process takes
// the resource under test: the child then inherits none of it.
class ForkedProbe {
public:
    explicit ForkedProbe(std::function<bool()> check);
    ForkedProbe(const ForkedProbe&) = delete;
    ForkedProbe& operator=(const ForkedProbe&) = delete;
    ~ForkedProbe();

    // Runs the check once in the child; its result (false when the child does not answer).
    bool Ask();
    pid_t Pid() const { return m_child; }

private:
    pid_t m_child = -1;
    int m_socket = -1; // one request byte per check, one answer byte back
};

} // namespace q415v::test
