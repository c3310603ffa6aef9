#include "platform/serial_port.h"

#include "platform/port_lock.h"
#include "platform/port_names.h"
#include "platform/ticks.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace q415v {
namespace {

// The one process-wide port; -1 is the closed state.
int g_portFd = -1;
// Set when the open port hung up or failed with an I/O error.
bool g_lost = false;
PortLock g_lock;

constexpr short kLineGone = POLLHUP | POLLERR | POLLNVAL;

// How long a write waits for room in a full output queue before the byte is given up.
constexpr int kWriteStallMs = 1000;

// One byte on the line at 4800 baud 8N2 (11 bit times), and the most bytes a drain sleeps for
// at once before it looks at the queue again.
constexpr long kByteTimeNs = 2291667;
constexpr int kDrainSliceBytes = 200;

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

// Waits for room in the output queue; false when none came within kWriteStallMs of since (the
// rest of the block is then given up) or the line is gone.
bool AwaitRoom(int fd, std::uint32_t since) {
    const std::uint32_t waited = GetTickCount() - since;
    if (waited >= static_cast<std::uint32_t>(kWriteStallMs)) {
        return false;
    }
    pollfd room{fd, POLLOUT, 0};
    if (poll(&room, 1, kWriteStallMs - static_cast<int>(waited)) > 0 &&
        (room.revents & kLineGone) != 0) {
        g_lost = true;
        return false;
    }
    return true;
}

// Hands the bytes to the driver's output queue, waiting a bounded time for room whenever the
// queue is full; the line then sends them at its own rate.
void WriteBlock(int fd, const unsigned char* bytes, std::size_t count) {
    std::uint32_t progress = GetTickCount();
    while (count > 0) {
        const ssize_t written = write(fd, bytes, count);
        if (written > 0) {
            bytes += written;
            count -= static_cast<std::size_t>(written);
            progress = GetTickCount();
            continue;
        }
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            g_lost = true; // the line is gone (EIO after a hang-up)
            return;
        }
        if (!AwaitRoom(fd, progress)) {
            return;
        }
    }
}

// The device that a port path names in the end (a link such as /dev/serial/by-id/... is
// locked under the name of the device it points at).
std::string ResolvedPath(const char* path) {
    char* resolved = realpath(path, nullptr);
    if (resolved == nullptr) {
        return {};
    }
    std::string device(resolved);
    std::free(resolved);
    return device;
}

// The device number of a character device. Only such a device can be a port: nothing else
// gets a lock file or a look at who holds it.
std::optional<dev_t> CharacterDevice(const std::string& device) {
    struct stat st {};
    if (device.empty() || stat(device.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) {
        return std::nullopt;
    }
    return st.st_rdev;
}

// Makes poll report input only once count bytes wait (the terminal's VMIN with VTIME 0), so
// that a wait for a group of bytes sleeps until the last of them came.
void SetReadMinimum(int fd, int count) {
    termios settings{};
    if (tcgetattr(fd, &settings) == 0) {
        settings.c_cc[VMIN] = static_cast<cc_t>(count);
        tcsetattr(fd, TCSANOW, &settings);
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

bool OpenPort(int number, PortHolder* holder) {
    ClosePort();
    const std::string path = PortDevicePath(number);
    return !path.empty() && OpenPortPath(path.c_str(), holder);
}

bool OpenPortPath(const char* devicePath, PortHolder* holder) {
    ClosePort();
    PortHolder found;
    const std::string device = devicePath != nullptr ? ResolvedPath(devicePath) : "";
    if (const std::optional<dev_t> number = CharacterDevice(device)) {
        // A program that already has the port open (a terminal program, or ModemManager
        // probing a new adapter) would take bytes of the transfer; TIOCEXCL and flock stop
        // only later openers that are not root, so look before opening, which would also
        // change its line settings.
        if (const auto other = OtherProcessHolding(*number)) {
            found = *other;
        } else if (g_lock.Acquire(device, found)) {
            g_portFd = OpenExclusive(device.c_str());
        }
    }
    if (holder != nullptr) {
        *holder = found;
    }
    if (g_portFd < 0) {
        g_lock.Release();
        return false;
    }
    g_lost = false;
    ApplyLineSettings(g_portFd);
    return true;
}

std::optional<PortHolder> PortHeldBy(const char* devicePath) {
    const std::string device = devicePath != nullptr ? ResolvedPath(devicePath) : "";
    const std::optional<dev_t> number = CharacterDevice(device);
    if (!number) {
        return std::nullopt;
    }
    if (auto other = OtherProcessHolding(*number)) {
        return other;
    }
    return LockHolder(device);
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
    g_lost = false;
    g_lock.Release();
}

bool PortIsOpen() {
    return g_portFd >= 0;
}

bool PortLost() {
    return g_portFd >= 0 && g_lost;
}

int BytesWaiting() {
    int count = 0;
    if (g_portFd < 0 || g_lost) {
        return 0;
    }
    if (ioctl(g_portFd, FIONREAD, &count) != 0) {
        g_lost = true; // EIO: the terminal was hung up
        return 0;
    }
    return count;
}

std::size_t ReadBytes(unsigned char* bytes, std::size_t count) {
    if (g_portFd < 0 || g_lost || count == 0) {
        return 0;
    }
    ssize_t got = 0;
    while ((got = read(g_portFd, bytes, count)) < 0 && errno == EINTR) {
    }
    if (got > 0) {
        return static_cast<std::size_t>(got);
    }
    // Nothing read from a readable port means a hang-up; EAGAIN only that nothing waits.
    if (got == 0 || errno != EAGAIN) {
        g_lost = true;
    }
    return 0;
}

unsigned char ReadByte() {
    unsigned char byte = 0;
    if (BytesWaiting() > 0) {
        ReadBytes(&byte, 1); // leaves the 0 when a hang-up took the byte
    }
    return byte;
}

void WriteByte(unsigned char byte) {
    if (g_portFd >= 0 && !g_lost) {
        WriteBlock(g_portFd, &byte, 1);
    }
    WaitTicks(1);
}

void WriteBytes(const unsigned char* bytes, std::size_t count, unsigned int pauseMs) {
    if (g_portFd < 0 || g_lost) {
        return;
    }
    if (pauseMs == 0) {
        WriteBlock(g_portFd, bytes, count);
        return;
    }
    for (std::size_t i = 0; i < count && !g_lost; ++i) {
        WriteBlock(g_portFd, bytes + i, 1);
        DrainOutput();
        WaitTicks(pauseMs);
    }
}

void DrainOutput() {
    if (g_portFd < 0 || g_lost) {
        return;
    }
    // Sleeps for the time the queued bytes take on the line until the queue is empty; a queue
    // that does not shrink for kWriteStallMs (a stalled line) ends the wait.
    int queued = 0;
    int before = -1;
    std::uint32_t progress = GetTickCount();
    while (ioctl(g_portFd, TIOCOUTQ, &queued) == 0 && queued > 0) {
        if (queued != before) {
            before = queued;
            progress = GetTickCount();
        } else if (GetTickCount() - progress >= static_cast<std::uint32_t>(kWriteStallMs)) {
            return;
        }
        const long lineNs = std::min<long>(queued, kDrainSliceBytes) * kByteTimeNs;
        const timespec pause{0, lineNs};
        nanosleep(&pause, nullptr);
    }
    // The queue is empty; the driver's wait now covers only the bytes in the transmitter.
    tcdrain(g_portFd);
}

void WaitTicks(unsigned int ms) {
    const std::uint32_t start = GetTickCount();
    // Sleeping to the first tick past the target ends the wait when a busy loop reading the
    // counter would, without burning a processor core for every byte sent.
    while (GetTickCount() - start <= ms) {
        SleepUntilTick(start + ms + 1);
    }
}

void WaitForInput(int timeoutMs, int count) {
    count = std::clamp(count, 1, 255);
    if (BytesWaiting() >= count || g_portFd < 0 || g_lost) {
        return;
    }
    if (count > 1) {
        SetReadMinimum(g_portFd, count);
    }
    pollfd input{g_portFd, POLLIN, 0};
    // A hang-up wakes the poll at once; the port is then lost and no wait starts on it again.
    if (poll(&input, 1, std::max(timeoutMs, 0)) > 0 && (input.revents & kLineGone) != 0) {
        g_lost = true;
    }
    if (count > 1) {
        SetReadMinimum(g_portFd, 0);
    }
}

int PortDescriptor() {
    return g_portFd;
}

} // namespace q415v
