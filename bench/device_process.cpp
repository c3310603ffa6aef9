/*
 * Runs the simulated device in a forked child on a new pseudo-terminal and measures the line time
 * it saw. The constructor opens the terminal, frees its slave end for the program, forks, and
 * leaves the child playing its role. The child writes two steady-clock times (first byte start,
 * last byte end) into a close-on-exec pipe and exits. Finish polls for the child's exit and reads
 * that pair into m_lineSeconds, and the destructor kills whatever is still running. Helpers build
 * the benchmark records, the process CPU time and the line's time floor.
 */
#include "bench/device_process.h"

#include "platform/pseudo_terminal.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace q415v::bench {
namespace {

// One byte at 8N2 takes 11 bit times (start, 8 data, 2 stop) at 4800 baud, about 2.29 ms.
constexpr double kByteSeconds = 11.0 / 4800.0;
constexpr int kFinishMs = 5000;

// The program marks its line setup with two stop bits; its flush follows at once.
void WaitForTheProgramsLine(int master) {
    termios settings{};
    // Polls every 5 ms until the program's settings carry CSTOPB, or until tcgetattr fails.
    while (tcgetattr(master, &settings) == 0 && (settings.c_cflag & CSTOPB) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

double Seconds(PacedLine::Clock::time_point at) {
    return std::chrono::duration<double>(at.time_since_epoch()).count();
}

// Plays the device, then tells the parent through report when the transfer's bytes began and
// ended on the line (the steady clock is the same in both processes).
[[noreturn]] void PlayDevice(int master, int report, DeviceRole role,
                             const std::vector<RecordBytes>& records) {
    DeviceOptions options;
    options.patienceMs = 60000;
    SimulatedDevice device(master, options);
    if (role == DeviceRole::receives) {
        WaitForTheProgramsLine(master);
        device.Receive();
    } else if (role == DeviceRole::sends) {
        device.Send(2, records);
    } else {
        // A silent device sleeps until the parent's SIGKILL, so it never writes a report.
        pause();
    }
    const double span[2] = {Seconds(device.Line().FirstByteStart()),
                            Seconds(device.Line().LastByteEnd())};
    if (write(report, span, sizeof span) != sizeof span) {
        _exit(1);
    }
    _exit(0);
}

} // namespace

DeviceProcess::DeviceProcess(DeviceRole role, std::vector<RecordBytes> records) {
    PseudoTerminal terminal;
    if (!terminal.Open()) {
        return;
    }
    // The program refuses a port that another process holds open.
    terminal.ReleaseSlave();
    m_portPath = terminal.SlavePath();
    m_master = dup(terminal.MasterFd());
    int report[2] = {-1, -1};
    if (pipe2(report, O_CLOEXEC) != 0) {
        return;
    }
    m_child = fork();
    if (m_child == 0) {
        close(report[0]);
        PlayDevice(m_master, report[1], role, records);
    }
    close(report[1]);
    m_report = report[0];
}

DeviceProcess::~DeviceProcess() {
    if (m_child > 0) {
        kill(m_child, SIGKILL);
        waitpid(m_child, nullptr, 0);
    }
    if (m_master >= 0) {
        close(m_master);
    }
    if (m_report >= 0) {
        close(m_report);
    }
}

void DeviceProcess::Finish() {
    // Checks every 10 ms for up to kFinishMs (5 s); a child still running afterwards keeps m_child
    // and is killed by the destructor.
    for (int waited = 0; m_child > 0 && waited < kFinishMs; waited += 10) {
        if (waitpid(m_child, nullptr, WNOHANG) == m_child) {
            m_child = -1;
            double span[2] = {0, 0};
            if (read(m_report, span, sizeof span) == sizeof span) {
                m_lineSeconds = span[1] - span[0];
            }
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::vector<RecordBytes> Records(int count, int length) {
    RecordBytes payload(static_cast<std::size_t>(length), 0x41);
    payload.front() = 0x00;
    payload.back() = 0x00;
    return std::vector<RecordBytes>(static_cast<std::size_t>(count), payload);
}

double LineFloorSeconds(int count, int length) {
    // Example: 200 records of 40 bytes give 200 × 46 + 20 = 9220 byte times, about 21.1 s.
    const double bytes = count * (1.0 + length + 5.0) + 20.0;
    return bytes * kByteSeconds;
}

} // namespace q415v::bench
