#pragma once

#include <string>

namespace q415v {

// A pseudo-terminal pair: the device holds the master; the program opens the terminal at
// SlavePath() as its serial port. The device keeps a raw-mode slave descriptor of its own
// open, so the line never echoes and the master reads no hang-up while the program is away.
class PseudoTerminal {
public:
    PseudoTerminal() = default;
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    ~PseudoTerminal();

    bool Open();
    int MasterFd() const { return m_master; }
    const std::string& SlavePath() const { return m_slavePath; }

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_slavePath;
};

} // namespace q415v
