/*
 * Backs the frame reader's WireInput with the program's serial port and the system tick clock;
 * each method hands straight to the platform call for the same job.
 */
#include "link/wire_input.h"

#include "platform/serial_port.h"
#include "platform/ticks.h"

namespace q415v {

namespace {

class PortWireInput final : public WireInput {
public:
    int BytesWaiting() override { return q415v::BytesWaiting(); }
    unsigned char ReadByte() override { return q415v::ReadByte(); }
    void Pause(unsigned ms) override { WaitTicks(ms); }
    void AwaitInput(int timeoutMs, int count) override { WaitForInput(timeoutMs, count); }
    bool Lost() override { return PortLost(); }
    std::uint32_t TickCount() override { return GetTickCount(); }
};

} // namespace

// A function-local static: one shared instance, built on the first call.
WireInput& PortInput() {
    static PortWireInput port;
    return port;
}

} // namespace q415v
