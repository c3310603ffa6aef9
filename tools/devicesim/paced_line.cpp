#include "tools/devicesim/paced_line.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace q415v {

namespace {

// Waits are cut into slices so that Stop ends them promptly.
constexpr int SliceMs = 20;

} // namespace

bool PacedLine::WaitReadable(int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!m_stop) {
        const long left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        pollfd watched{m_fd, POLLIN, 0};
        const int ready = poll(&watched, 1, static_cast<int>(std::clamp<long>(left, 0, SliceMs)));
        if (ready > 0 && (watched.revents & POLLIN) != 0) {
            return true;
        }
        if (left <= 0) {
            return false;
        }
        if (ready > 0) {
            Pause(SliceMs); // the other end hung up: look again a little later
        }
    }
    return false;
}

void PacedLine::NoteByte(Clock::time_point start, Clock::time_point end) {
    if (m_firstByteStart == Clock::time_point{}) {
        m_firstByteStart = start;
    }
    m_lastByteEnd = end;
}

bool PacedLine::Read(unsigned char& byte, int timeoutMs) {
    if (m_hungUp) {
        return false;
    }
    const bool queued = WaitReadable(0);
    if (!queued && !WaitReadable(timeoutMs)) {
        return false;
    }
    ssize_t got = 0;
    do {
        got = read(m_fd, &byte, 1);
    } while (got < 0 && errno == EINTR);
    if (got != 1) {
        return false;
    }
    if (m_paced) {
        // The byte has arrived once its 11 bit times on the line are over: right behind the
        // previous byte when it was already queued, else counted from now. A queued byte that
        // answers what this end sent began no sooner than that had left.
        const Clock::time_point start =
            queued ? std::max(m_receiveFree, m_sendFree) : std::max(Clock::now(), m_receiveFree);
        m_receiveFree = start + ByteTime;
        std::this_thread::sleep_until(m_receiveFree);
        NoteByte(m_receiveFree - ByteTime, m_receiveFree);
    } else {
        NoteByte(Clock::now(), Clock::now());
    }
    if (m_busyMs > 0) {
        Pause(m_busyMs);
        DiscardInput();
    }
    return true;
}

void PacedLine::Write(unsigned char byte) {
    Write(std::vector<unsigned char>{byte});
}

void PacedLine::Write(const std::vector<unsigned char>& bytes) {
    if (m_hungUp) {
        return;
    }
    if (!m_paced) {
        // One write keeps a burst together, so the other end reads it as one batch whatever
        // the scheduler does between bytes.
        NoteByte(Clock::now(), Clock::now());
        WriteAll(bytes.data(), bytes.size());
        return;
    }
    // Each byte of a burst has its slot on the line from the start of the burst, so a late
    // wake-up of this thread is caught up instead of stretching the line time.
    auto slot = std::max(Clock::now(), m_sendFree);
    for (unsigned char byte : bytes) {
        slot += ByteTime;
        std::this_thread::sleep_until(slot);
        NoteByte(slot - ByteTime, slot);
        WriteAll(&byte, 1);
    }
    m_sendFree = slot;
}

void PacedLine::WriteAll(const unsigned char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t put = write(m_fd, bytes, count);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return;
        }
        bytes += put;
        count -= static_cast<std::size_t>(put);
    }
}

void PacedLine::DiscardInput() {
    unsigned char scrap[256];
    pollfd watched{m_fd, POLLIN, 0};
    while (poll(&watched, 1, 0) > 0 && (watched.revents & POLLIN) != 0) {
        if (read(m_fd, scrap, sizeof scrap) <= 0) {
            break;
        }
    }
}

bool PacedLine::Pause(int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (!m_stop && Clock::now() < end) {
        std::this_thread::sleep_for(
            std::min<Clock::duration>(end - Clock::now(), std::chrono::milliseconds(SliceMs)));
    }
    return !m_stop;
}

void PacedLine::HangUp() {
    // Replacing the descriptor closes this last reference to the master end at once.
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
        dup3(null, m_fd, O_CLOEXEC);
        close(null);
    }
    m_hungUp = true;
}

} // namespace q415v
