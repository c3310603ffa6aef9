/*
 * Decides what a run of end bytes meant: it counts the bytes the frame reader already took, then
 * keeps reading until the line falls quiet. RunTally judges the whole run by its length and by
 * whether every byte was EndOfTransfer.
 */
#include "link/end_run.h"

#include "link/protocol.h"

#include <cstdint>

namespace q415v {

namespace {

// The run is over once the line has been quiet this long; a line that never falls quiet is
// noise, not an end.
constexpr int QuietMs = 100;
constexpr std::uint32_t LongestRunMs = 1000;

class RunTally {
public:
    void Add(unsigned char byte) {
        ++m_count;
        m_onlyEnd = m_onlyEnd && byte == EndOfTransfer;
    }
    // Dropped bytes were never seen, so any of them makes the run noise.
    void AddUnknown(std::size_t count) {
        m_count += count;
        m_onlyEnd = m_onlyEnd && count == 0;
    }
    EndRun Result() const {
        if (!m_onlyEnd || m_count == 0) {
            return EndRun::noise;
        }
        // Example: a run of 1 or 20 end bytes gives finished; exactly 10 gives givenUp.
        return m_count == EndRunAfterFailure ? EndRun::givenUp : EndRun::finished;
    }

private:
    std::size_t m_count = 0;
    bool m_onlyEnd = true;
};

} // namespace

EndRun ReadEndRun(const unsigned char* bytes, std::size_t count, std::size_t dropped,
                  StrayFrameWatch* strays, WireInput& wire) {
    RunTally run;
    for (std::size_t i = 0; i < count; ++i) {
        run.Add(bytes[i]);
    }
    run.AddUnknown(dropped);
    const std::uint32_t start = wire.TickCount();
    for (;;) {
        wire.AwaitInput(QuietMs, 1);
        if (wire.BytesWaiting() == 0) {
            return run.Result();
        }
        // Checked only once new bytes have arrived, against the tick before the first wait.
        if (wire.TickCount() - start > LongestRunMs) {
            return EndRun::noise;
        }
        while (wire.BytesWaiting() > 0) {
            const unsigned char byte = wire.ReadByte();
            run.Add(byte);
            if (strays != nullptr) {
                strays->Drop(byte);
            }
        }
    }
}

} // namespace q415v
