/*
 * Opens a pseudo-terminal pair and keeps both descriptors, closing each at most once: ReleaseSlave
 * and HangUp close one end early and set it to -1, so the destructor skips it.
 */
#include "platform/pseudo_terminal.h"

#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace q415v {

PseudoTerminal::~PseudoTerminal() {
    if (m_slave >= 0) {
        close(m_slave);
    }
    if (m_master >= 0) {
        close(m_master);
    }
}

void PseudoTerminal::ReleaseSlave() {
    if (m_slave >= 0) {
        close(m_slave);
        m_slave = -1;
    }
}

void PseudoTerminal::HangUp() {
    if (m_master >= 0) {
        close(m_master);
        m_master = -1;
    }
}

bool PseudoTerminal::Open() {
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // The pty must be granted and unlocked before its slave can be named and opened. If either
    // step fails, m_master stays open and the destructor closes it.
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        return false;
    }
    const char* name = ptsname(m_master);
    if (name == nullptr) {
        return false;
    }
    m_slavePath = name;
    m_slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slave < 0) {
        return false;
    }
    termios settings{};
    if (tcgetattr(m_slave, &settings) != 0) {
        return false;
    }
    cfmakeraw(&settings);
    return tcsetattr(m_slave, TCSANOW, &settings) == 0;
}

} // namespace q415v
