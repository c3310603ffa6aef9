#pragma once

#include <atomic>
#include <chrono>
#include <vector>

namespace q415v {

// The device's end of the serial line. Paced, it moves bytes no faster than a 4800-baud 8N2
// line does (11 bit times, about 2.29 ms, a byte) in each direction; unpaced, as fast as the
// pseudo-terminal takes them. A slow line end is busy for busyMs after each byte it reads and
// loses the bytes that come meanwhile, as a device without a receive buffer would.
class PacedLine {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::nanoseconds ByteTime{2291667};

    PacedLine(int fd, bool paced, int busyMs = 0) : m_fd(fd), m_paced(paced), m_busyMs(busyMs) {}

    // The next byte from the PC; false when none came within timeoutMs or Stop was called.
    bool Read(unsigned char& byte, int timeoutMs);
    void Write(unsigned char byte);
    void Write(const std::vector<unsigned char>& bytes);
    // Drops whatever the PC has sent and the device has not read yet.
    void DiscardInput();
    // Sleeps up to ms milliseconds, ending early on Stop; false when stopped.
    bool Pause(int ms);
    // Closes the device's end as a pulled cable would: the PC's end of the line hangs up. The
    // line reads and writes nothing afterwards. The descriptor stays valid (it then refers to
    // /dev/null), so its owner closes it as before.
    void HangUp();

    // Ends every wait of the line (safe from another thread).
    void Stop() { m_stop = true; }
    bool Stopped() const { return m_stop; }
    bool HungUp() const { return m_hungUp; }
    // When the first byte that this end read or wrote began on the line and when the last
    // one ended there (paced: by the line's clock), for measuring a transfer at the device.
    Clock::time_point FirstByteStart() const { return m_firstByteStart; }
    Clock::time_point LastByteEnd() const { return m_lastByteEnd; }

private:
    bool WaitReadable(int timeoutMs);
    // Notes a byte that took the line from start to end.
    void NoteByte(Clock::time_point start, Clock::time_point end);
    void WriteAll(const unsigned char* bytes, std::size_t count);

    int m_fd;
    bool m_paced;
    int m_busyMs;
    Clock::time_point m_receiveFree{};
    Clock::time_point m_sendFree{};
    Clock::time_point m_firstByteStart{};
    Clock::time_point m_lastByteEnd{};
    std::atomic<bool> m_stop{false};
    bool m_hungUp = false;
};

} // namespace q415v
