#include "platform/serial_port.h"

#include "platform/port_names.h"
#include "platform/ticks.h"

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace q415v {
namespace {

// The one process-wide port; -1 is the closed state.
int g_portFd = -1;

// How long a write waits for room in a full output queue before the byte is given up.
constexpr int kWriteStallMs = 1000;

// 4800 baud, 8 data bits, no parity, 2 stop bits, raw bytes, no flow control. Reads return
// at once (the port is also non-blocking), so a read never waits for the line.
void ApplyLineSettings(int fd) {
    termios settings{};
    if (tcgetattr(fd, &settings) != 0) {
        return; // keep the driver's settings
    }
    cfmakeraw(&settings);
    cfsetispeed(&settings, B4800);
    cfsetospeed(&settings, B4800);
    settings.c_cflag &= ~(CSIZE | PARENB | CRTSCTS);
    settings.c_cflag |= CS8 | CSTOPB | CLOCAL | CREAD;
    settings.c_iflag &= ~(IXON | IXOFF | IXANY);
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &settings);

    // Modem lines: a pseudo-terminal has none, so these fail there and are not checked.
    int line = TIOCM_DTR;
    ioctl(fd, TIOCMBIS, &line);
    line = TIOCM_RTS;
    ioctl(fd, TIOCMBIS, &line);

    tcflush(fd, TCOFLUSH);
    tcflush(fd, TCIFLUSH);
}

// Opens path as a terminal held by this process alone, or returns -1.
int OpenExclusive(const char* path) {
    const int fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    if (!isatty(fd) || flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    // Other programs' opens now fail with EBUSY (root is exempt; the flock above still holds).
    ioctl(fd, TIOCEXCL);
    return fd;
}

// Writes one byte, waiting a bounded time for room when the output queue is full.
void WriteOne(int fd, unsigned char byte) {
    const std::uint32_t start = GetTickCount();
    for (;;) {
        const ssize_t written = write(fd, &byte, 1);
        if (written == 1) {
            return;
        }
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            return; // line errors are not reported; the protocol's checks find the loss
        }
        const std::uint32_t waited = GetTickCount() - start;
        if (waited >= static_cast<std::uint32_t>(kWriteStallMs)) {
            return;
        }
        pollfd room{fd, POLLOUT, 0};
        poll(&room, 1, kWriteStallMs - static_cast<int>(waited));
    }
}

// Sleeps until the monotonic clock reaches the start of tick `tick` of the tick counter.
void SleepUntilTick(std::uint32_t tick) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::int64_t nowMs = static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    // The counter is this clock in milliseconds, cut to 32 bits: the distance is modular.
    const std::uint32_t ahead = tick - static_cast<std::uint32_t>(nowMs);
    const std::int64_t targetMs = nowMs + ahead;
    const timespec target{static_cast<time_t>(targetMs / 1000),
                          static_cast<long>(targetMs % 1000) * 1000000};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &target, nullptr) == EINTR) {
    }
}

} // namespace

bool OpenPort(int number) {
    ClosePort();
    const std::string path = PortDevicePath(number);
    return !path.empty() && OpenPortPath(path.c_str());
}

bool OpenPortPath(const char* devicePath) {
    ClosePort();
    if (devicePath == nullptr) {
        return false;
    }
    g_portFd = OpenExclusive(devicePath);
    if (g_portFd < 0) {
        return false;
    }
    ApplyLineSettings(g_portFd);
    return true;
}

void ClosePort() {
    if (g_portFd < 0) {
        return;
    }
    // The exclusive mark stays on a terminal that others still hold open (a pseudo-terminal's
    // far end), which would refuse this program's own next open: take it off first.
    ioctl(g_portFd, TIOCNXCL);
    close(g_portFd);
    g_portFd = -1;
}

bool PortIsOpen() {
    return g_portFd >= 0;
}

int BytesWaiting() {
    int count = 0;
    if (g_portFd < 0 || ioctl(g_portFd, FIONREAD, &count) != 0) {
        return 0;
    }
    return count;
}

unsigned char ReadByte() {
    unsigned char byte = 0;
    if (BytesWaiting() > 0) {
        while (read(g_portFd, &byte, 1) < 0 && errno == EINTR) {
        }
    }
    return byte;
}

void WriteByte(unsigned char byte) {
    if (g_portFd >= 0) {
        WriteOne(g_portFd, byte);
    }
    WaitTicks(1);
}

void WaitTicks(unsigned int ms) {
    const std::uint32_t start = GetTickCount();
    // Sleeping to the first tick past the target ends the wait when a busy loop reading the
    // counter would, without burning a processor core for every byte sent.
    while (GetTickCount() - start <= ms) {
        SleepUntilTick(start + ms + 1);
    }
}

void WaitForInput(int timeoutMs) {
    if (g_portFd < 0) {
        return;
    }
    const std::uint32_t start = GetTickCount();
    const int limit = timeoutMs > 0 ? timeoutMs : 0;
    pollfd input{g_portFd, POLLIN, 0};
    if (poll(&input, 1, limit) > 0 && (input.revents & POLLIN) == 0) {
        // Hang-up or error: poll would return at once again, so let the time pass here
        // rather than make the caller's wait loop spin.
        const std::uint32_t waited = GetTickCount() - start;
        if (waited < static_cast<std::uint32_t>(limit)) {
            SleepUntilTick(start + static_cast<std::uint32_t>(limit));
        }
    }
}

int PortDescriptor() {
    return g_portFd;
}

} // namespace q415v
