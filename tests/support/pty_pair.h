#pragma once

#include <string>

namespace q415v::test {

// A pseudo-terminal pair standing in for a serial cable: the test (or its device thread)
// holds the master, the code under test opens SlavePath() as its port. Both ends start in
// raw mode, and the pair keeps a slave descriptor of its own open, so the line never echoes,
// the master sees no hang-up while the port is closed, and a test can read the line settings.
class PtyPair {
public:
    PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;
    ~PtyPair();

    bool IsOpen() const { return m_master >= 0 && m_slave >= 0; }
    // Closes the pair's own slave descriptor, for a test in which another process must find
    // the terminal held by nobody (raw mode stays with the terminal).
    void ReleaseSlave();
    // Closes the master end as a pulled cable would: the slave end hangs up.
    void HangUp();
    int Master() const { return m_master; }
    int Slave() const { return m_slave; }
    const std::string& SlavePath() const { return m_slavePath; }

    // Writes all bytes to the master end. False on a write error.
    bool WriteToMaster(const std::string& bytes);
    // Reads up to count bytes from the master end, waiting at most timeoutMs in all; fewer
    // bytes come back when the time runs out.
    std::string ReadFromMaster(std::size_t count, int timeoutMs);

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_slavePath;
};

} // namespace q415v::test
