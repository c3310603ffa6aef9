#pragma once

#include "link/transfer_observer.h"
#include "tests/link/device_bench.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace q415v {

// Stands in for the exchange page: records what the engine shows and presses Stop after a
// given number of passes of a wait loop. Its idle waits sleep on the port as the window's do;
// idleCapMs shortens them, as window events that keep coming would.
class RecordingObserver : public TransferObserver {
public:
    void SetProgressRange(int low, int high) override { range = {low, high}; }
    void SetProgressPos(int pos) override { positions.push_back(pos); }
    void SetStatusText(const std::string& text) override { status = text; }
    std::string UiText(const std::string& key) override { return "text" + key; }
    bool StopRequested() override { return stopAfterPumps >= 0 && pumps > stopAfterPumps; }
    void PumpMessage() override {
        ++pumps;
        if (onPump) {
            onPump();
        }
    }
    void Idle(int fd, int maxMs) override {
        ++idles;
        TransferObserver::Idle(fd, idleCapMs >= 0 ? std::min(maxMs, idleCapMs) : maxMs);
    }
    void ShowFileError(const std::string& key) override { errors.push_back(key); }
    void ReportFault(LinkFault fault) override { faults.push_back(fault); }

    std::pair<int, int> range{-1, -1};
    std::vector<int> positions;
    std::string status;
    std::vector<std::string> errors;
    std::vector<LinkFault> faults;
    long pumps = 0;
    long stopAfterPumps = -1;
    long idles = 0;
    int idleCapMs = -1;
    std::function<void()> onPump; // plays the line's part from within the engine's loop
};

// A transfer over a real pseudo-terminal: the engine under test opens its slave end through
// the serial port layer, a device thread plays the other end. Each test runs in a fresh
// directory that is both the current directory and the data directory's parent.
class LinkFixture : public ::testing::Test, protected DeviceBench {
protected:
    void SetUp() override;
    void TearDown() override;

    RecordingObserver m_page;
};

// A device without line pacing, with the given fault, that gives up after 5 s of silence.
DeviceOptions Fast(DeviceFault fault = DeviceFault::none, unsigned record = 0);

// count payloads of varied lengths (1 to maxLength), each beginning and ending with 0x00.
std::vector<RecordBytes> MakePayloads(unsigned count, unsigned seed = 0, unsigned maxLength = 255);
RecordBytes Payload(std::size_t length, unsigned char fill);

} // namespace q415v
