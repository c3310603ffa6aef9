#pragma once

#include "platform/pseudo_terminal.h"
#include "tools/devicesim/section_records.h"
#include "tools/devicesim/simulated_device.h"

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace q415v {

// What every transfer test needs around the program's side of the line: a fresh directory that
// is both the current directory and the data directory's parent, a pseudo-terminal pair, and a
// device thread that plays the master end.
class DeviceBench {
protected:
    // Creates the directory from pattern (ending in XXXXXX), enters it and opens the terminal.
    void Enter(const std::string& pattern);
    // Stops the device and removes the directory; harmless when Enter never ran.
    void Leave();

    // Runs play on a device thread over the master end.
    void StartDevice(const DeviceOptions& options, std::function<void(SimulatedDevice&)> play);
    // Waits up to timeoutMs for the device to end its part by itself; false if it still plays.
    bool AwaitDevice(int timeoutMs);
    // Stops the device's waits and joins its thread.
    void FinishDevice();

    std::string DataFile(int fileSectionCode) const;
    void WriteSection(int fileSectionCode, const std::vector<RecordBytes>& payloads);
    SectionRecords ReadSection(int fileSectionCode) const;
    // Whether a transfer file is left anywhere: in the current or the data directory.
    bool TransferFileExists() const;

    std::filesystem::path m_dir;
    std::filesystem::path m_previousDir;
    PseudoTerminal m_terminal;
    std::unique_ptr<SimulatedDevice> m_device;
    std::thread m_deviceThread;
    std::future<void> m_deviceEnded;
};

} // namespace q415v
