#pragma once

#include "platform/pseudo_terminal.h"

#include <string>

namespace q415v::test {

// The program's pseudo-terminal standing in for a serial cable: the test (or its device
// thread) holds the master, the code under test opens SlavePath() as its port. The line is raw
// and the pair keeps a slave descriptor of its own open, so the line never echoes, the master
// sees no hang-up while the port is closed, and a test can read the line settings.
class PtyPair {
public:
    PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool IsOpen() const { return m_open; }
    // Closes the pair's own slave descriptor, for a test in which another process must find
    // the terminal held by nobody (raw mode stays with the terminal).
    void ReleaseSlave() { m_terminal.ReleaseSlave(); }
    // Closes the master end as a pulled cable would: the slave end hangs up.
    void HangUp() { m_terminal.HangUp(); }
    int Master() const { return m_terminal.MasterFd(); }
    int Slave() const { return m_terminal.SlaveFd(); }
    const std::string& SlavePath() const { return m_terminal.SlavePath(); }

    // Writes all bytes to the master end. False on a write error.
    bool WriteToMaster(const std::string& bytes);
    // Reads up to count bytes from the master end, waiting at most timeoutMs in all; fewer
    // bytes come back when the time runs out.
    std::string ReadFromMaster(std::size_t count, int timeoutMs);

private:
    PseudoTerminal m_terminal;
    bool m_open = false;
};

} // namespace q415v::test
