// Any bytes from the wire, arriving in bursts on a simulated clock, through the receive
// engine's frame reader: it never writes past its buffer, never waits past its second, and
// returns exactly the frame, end bytes or nothing that the bytes and their timing make.
#include "link/frame_reader.h"
#include "link/protocol.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

constexpr std::uint32_t kSettleMs = 10;
constexpr std::uint32_t kAnswerMs = 1000;

// The device's bytes: `burst` of them arrive every `gap` ms from the start. The clock starts
// just before the 32-bit tick counter wraps, as it does after 49 days of uptime.
class ScheduledWire final : public q415v::WireInput {
public:
    ScheduledWire(const uint8_t* bytes, size_t size, size_t burst, std::uint32_t gap)
        : m_bytes(bytes), m_size(size), m_burst(burst), m_gap(gap) {}

    int BytesWaiting() override { return static_cast<int>(Arrived() - m_taken); }
    unsigned char ReadByte() override { return m_taken < Arrived() ? m_bytes[m_taken++] : 0; }
    void Pause(unsigned ms) override { Advance(ms + 1); }
    void AwaitInput(int timeoutMs, int count) override {
        const size_t wanted = m_taken + static_cast<size_t>(std::clamp(count, 1, 255));
        if (Arrived() >= wanted) {
            return;
        }
        const std::uint32_t timeout = static_cast<std::uint32_t>(std::max(timeoutMs, 0));
        const bool comes = wanted <= m_size && ArrivalOf(wanted - 1) - m_elapsed <= timeout;
        Advance(comes ? ArrivalOf(wanted - 1) - m_elapsed : timeout);
    }
    bool Lost() override { return false; }
    std::uint32_t TickCount() override { return kStart + m_elapsed; }

    std::uint32_t Elapsed() const { return m_elapsed; }
    size_t Taken() const { return m_taken; }
    // Milliseconds from the start until byte i is on the line.
    std::uint32_t ArrivalOf(size_t i) const {
        return static_cast<std::uint32_t>(i / m_burst) * m_gap;
    }

private:
    static constexpr std::uint32_t kStart = 0xFFFFFFFFu - 300;

    size_t Arrived() const {
        return m_gap == 0 ? m_size : std::min(m_size, (m_elapsed / m_gap + 1) * m_burst);
    }
    void Advance(std::uint32_t ms) {
        m_elapsed += ms;
        if (m_elapsed > kSettleMs + 1 + kAnswerMs + 2) {
            __builtin_trap(); // the reader waits past its deadline
        }
    }

    const uint8_t* m_bytes;
    size_t m_size;
    size_t m_burst;
    std::uint32_t m_gap;
    std::uint32_t m_elapsed = 0;
    size_t m_taken = 0;
};

void Expect(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

bool AllZero(const unsigned char* begin, const unsigned char* end) {
    return std::all_of(begin, end, [](unsigned char byte) { return byte == 0; });
}

} // namespace

// First byte: the timing (low nibble: burst size - 1; high nibble: gap in steps of 8 ms);
// the rest: the bytes the device sends.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const uint8_t* wireBytes = data + 1;
    const size_t count = size - 1;
    ScheduledWire wire(wireBytes, count, (data[0] & 0x0F) + 1u, (data[0] >> 4) * 8u);
    // Exactly the reader's buffer on the heap, so a write past it is caught.
    const auto buffer = std::make_unique<unsigned char[]>(q415v::FrameBufferSize);
    unsigned char* const end = buffer.get() + q415v::FrameBufferSize;
    q415v::StrayFrameWatch strays;
    Expect(q415v::ReadFrame(buffer.get(), &strays, wire) == wire.Taken());

    const std::uint32_t deadline = kSettleMs + 1 + kAnswerMs;
    if (count < 4 || wire.ArrivalOf(3) > deadline) {
        Expect(AllZero(buffer.get(), end)); // no answer in time
    } else if (wireBytes[0] != q415v::FrameStart) {
        Expect(std::equal(buffer.get(), buffer.get() + 4, wireBytes) &&
               AllZero(buffer.get() + 4, end));
    } else {
        const size_t frameSize = wireBytes[2] + static_cast<size_t>(q415v::FrameOverhead);
        if (count >= frameSize && wire.ArrivalOf(frameSize - 1) <= deadline) {
            const size_t kept = std::min(wire.Taken(), q415v::FrameBufferSize);
            Expect(wire.Taken() >= frameSize &&
                   std::equal(buffer.get(), buffer.get() + kept, wireBytes) &&
                   AllZero(buffer.get() + kept, end));
            // What the engine looks at next: the checksum and the byte behind the frame.
            (void)q415v::ReceiverChecksumPasses(buffer[1], buffer.get());
            Expect(frameSize < q415v::FrameBufferSize);
        } else {
            Expect(buffer[0] == 0); // a frame cut short by the deadline counts as nothing
        }
    }
    return 0;
}
