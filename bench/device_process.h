#pragma once

#include "tools/devicesim/simulated_device.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace q415v::bench {

// What the simulated device does in a benchmark.
enum class DeviceRole {
    receives, // asks for records, as when the program sends
    sends,    // answers requests with records, as when the program receives
    silent,   // never answers and never asks
};

// The simulated device at the real 4800-baud pace, in a process of its own on a fresh
// pseudo-terminal, so that the benchmark process's CPU time is the program's alone. A device
// that asks waits until the program has opened and set up the line.
class DeviceProcess {
public:
    DeviceProcess(DeviceRole role, std::vector<RecordBytes> records);
    ~DeviceProcess();
    DeviceProcess(const DeviceProcess&) = delete;
    DeviceProcess& operator=(const DeviceProcess&) = delete;

    // The terminal that the program opens as its port.
    const std::string& PortPath() const { return m_portPath; }
    // Waits a few seconds for the device to finish its part, then ends it.
    void Finish();
    // After Finish: the time from the start of the transfer's first byte on the line to the
    // end of its last, as the device saw them; 0 when the device did not finish.
    double LineSeconds() const { return m_lineSeconds; }

private:
    int m_master = -1;
    int m_report = -1; // the child's end-of-transfer report
    pid_t m_child = -1;
    double m_lineSeconds = 0;
    std::string m_portPath;
};

// CPU time (user and system) of this process so far, in seconds.
double ProcessCpuSeconds();

// Records of the given length, each beginning and ending with 0x00.
std::vector<RecordBytes> Records(int count, int length);

// The line time of a transfer of count records of length bytes at 4800 baud 8N2: each frame,
// each request and the end run. The receiver's 10 ms wait before each frame passes while the
// request and the frame are on the line, so it adds nothing.
double LineFloorSeconds(int count, int length);

} // namespace q415v::bench
