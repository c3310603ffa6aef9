#pragma once

#include <string>

namespace q415v {

// A pseudo-terminal pair: the device holds the master; the program opens the terminal at
// SlavePath() as its serial port. The terminal is set to raw mode, so the line never echoes.
// The device keeps a slave descriptor of its own open, so that the master reads no hang-up
// while the program is away, until ReleaseSlave: a program in another process refuses a port
// that any other process holds open.
class PseudoTerminal {
public:
    PseudoTerminal() = default;
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    ~PseudoTerminal();

    bool Open();
    // Closes the device's own slave descriptor (raw mode stays with the terminal).
    void ReleaseSlave();
    // Closes the master end as a pulled cable would: the slave end hangs up.
    void HangUp();
    int MasterFd() const { return m_master; }
    int SlaveFd() const { return m_slave; }
    const std::string& SlavePath() const { return m_slavePath; }

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_slavePath;
};

} // namespace q415v
