#include "bench/device_process.h"

#include "platform/pseudo_terminal.h"

#include <chrono>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace q415v::bench {
namespace {

constexpr double kByteSeconds = 11.0 / 4800.0;
constexpr int kFinishMs = 5000;

// The program marks its line setup with two stop bits; its flush follows at once.
void WaitForTheProgramsLine(int master) {
    termios settings{};
    while (tcgetattr(master, &settings) == 0 && (settings.c_cflag & CSTOPB) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

[[noreturn]] void PlayDevice(int master, DeviceRole role, const std::vector<RecordBytes>& records) {
    DeviceOptions options;
    options.patienceMs = 60000;
    SimulatedDevice device(master, options);
    if (role == DeviceRole::receives) {
        WaitForTheProgramsLine(master);
        device.Receive();
    } else if (role == DeviceRole::sends) {
        device.Send(2, records);
    } else {
        pause();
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
    m_child = fork();
    if (m_child == 0) {
        PlayDevice(m_master, role, records);
    }
}

DeviceProcess::~DeviceProcess() {
    if (m_child > 0) {
        kill(m_child, SIGKILL);
        waitpid(m_child, nullptr, 0);
    }
    if (m_master >= 0) {
        close(m_master);
    }
}

void DeviceProcess::Finish() {
    for (int waited = 0; m_child > 0 && waited < kFinishMs; waited += 10) {
        if (waitpid(m_child, nullptr, WNOHANG) == m_child) {
            m_child = -1;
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

double LineFloorSeconds(int count, int length, bool receiving) {
    const double bytes = count * (1.0 + length + 5.0) + 20.0;
    return bytes * kByteSeconds + (receiving ? count * 0.010 : 0.0);
}

} // namespace q415v::bench
