#pragma once

#include <cstdint>

namespace q415v {

// The receiving side of the line as the frame reader sees it: the bytes that arrived, a wait
// for more, whether the line is gone, and the clock that bounds the waits. The open serial
// port is the one the program uses; a fuzzer or a test feeds bytes on a clock of its own.
class WireInput {
public:
    virtual ~WireInput() = default;
    virtual int BytesWaiting() = 0;
    virtual unsigned char ReadByte() = 0;
    // Returns once more than ms milliseconds passed.
    virtual void Pause(unsigned ms) = 0;
    // Sleeps until at least count bytes (1 to 255) are waiting, the line is lost or timeoutMs
    // passed.
    virtual void AwaitInput(int timeoutMs, int count) = 0;
    // True once the line hung up or failed: nothing more will come through it.
    virtual bool Lost() = 0;
    virtual std::uint32_t TickCount() = 0;
};

// The open serial port (platform/serial_port.h) with the system's clock.
WireInput& PortInput();

} // namespace q415v
