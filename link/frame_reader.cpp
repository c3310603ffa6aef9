#include "link/frame_reader.h"

#include "link/protocol.h"

namespace q415v {

namespace {

constexpr std::uint32_t AnswerTimeMs = 1000;

bool Passed(WireInput& wire, std::uint32_t deadline) {
    return static_cast<std::int32_t>(wire.TickCount() - deadline) > 0;
}

// Milliseconds until just past the deadline, for a sleeping wait.
int TimeLeft(WireInput& wire, std::uint32_t deadline) {
    const auto left = static_cast<std::int32_t>(deadline - wire.TickCount());
    return left > 0 ? left + 1 : 1;
}

} // namespace

std::size_t ReadFrame(unsigned char* buffer, StrayFrameWatch* strays, WireInput& wire) {
    wire.Pause(10);
    const std::uint32_t deadline = wire.TickCount() + AnswerTimeMs;
    std::size_t read = 0;
    while (read < 4 && !Passed(wire, deadline) && !wire.Lost()) {
        if (wire.BytesWaiting() > 3) {
            for (int i = 0; i < 4; ++i) {
                buffer[read++] = wire.ReadByte();
            }
        } else {
            wire.AwaitInput(TimeLeft(wire, deadline), 4);
        }
    }
    if (buffer[0] != FrameStart) {
        if (strays != nullptr) {
            strays->Drop(buffer, read);
        }
        return read;
    }
    if (strays != nullptr) {
        strays->Restart();
    }
    const std::size_t length = buffer[2];
    // Bytes from here on lie behind the frame's FrameEnd.
    const std::size_t frameSize = length + FrameOverhead;
    for (;;) {
        while (wire.BytesWaiting() > 0) {
            const unsigned char byte = wire.ReadByte();
            if (read < FrameBufferSize) {
                buffer[read] = byte;
            }
            if (read >= frameSize && strays != nullptr) {
                strays->Drop(byte);
            }
            ++read;
        }
        if (Passed(wire, deadline)) {
            buffer[0] = 0;
            return read;
        }
        if (read > length + 4) {
            return read;
        }
        // A frame cut off by a lost line is as incomplete as a late one.
        if (wire.Lost()) {
            buffer[0] = 0;
            return read;
        }
        // Sleeps until the rest of the frame is in, not once for each of its bytes.
        wire.AwaitInput(TimeLeft(wire, deadline), static_cast<int>(frameSize - read));
    }
}

} // namespace q415v
