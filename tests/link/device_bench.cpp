/*
 * Builds the surroundings of a transfer test: a temporary directory that becomes the current
 * directory, Q415V_DATA_DIR set to its data subdirectory, an open pseudo-terminal, and a simulated
 * device running a test-given part on its own thread over the master end. Enter must run before
 * StartDevice; Leave finishes the device before restoring the previous directory and removing the
 * temporary one.
 */
#include "tests/link/device_bench.h"

#include "data/section_file.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace q415v {

void DeviceBench::Enter(const std::string& pattern) {
    std::string name = pattern;
    // mkdtemp replaces the trailing XXXXXX in place; a failed ASSERT here returns only from Enter,
    // so callers check HasFatalFailure.
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    m_dir = name;
    m_previousDir = std::filesystem::current_path();
    std::filesystem::current_path(m_dir);
    setenv("Q415V_DATA_DIR", (m_dir / "data").c_str(), 1);
    ASSERT_TRUE(m_terminal.Open());
}

void DeviceBench::Leave() {
    FinishDevice();
    if (!m_dir.empty()) {
        std::filesystem::current_path(m_previousDir);
        std::filesystem::remove_all(m_dir);
    }
}

void DeviceBench::StartDevice(const DeviceOptions& options,
                              std::function<void(SimulatedDevice&)> play) {
    m_device = std::make_unique<SimulatedDevice>(m_terminal.MasterFd(), options);
    // A packaged_task makes the future ready when play returns or throws, which AwaitDevice polls.
    std::packaged_task<void()> part([this, play] { play(*m_device); });
    m_deviceEnded = part.get_future();
    m_deviceThread = std::thread(std::move(part));
}

bool DeviceBench::AwaitDevice(int timeoutMs) {
    // A device never started counts as ended.
    return !m_deviceEnded.valid() || m_deviceEnded.wait_for(std::chrono::milliseconds(timeoutMs)) ==
                                         std::future_status::ready;
}

void DeviceBench::FinishDevice() {
    if (m_deviceThread.joinable()) {
        // Stop comes before join so a device waiting on the line returns and join does not block.
        m_device->Stop();
        m_deviceThread.join();
    }
}

std::string DeviceBench::DataFile(int fileSectionCode) const {
    // Section files are numbered code plus one: code 0 gives SectionFilePath(1).
    return SectionFilePath(fileSectionCode + 1);
}

void DeviceBench::WriteSection(int fileSectionCode, const std::vector<RecordBytes>& payloads) {
    ASSERT_TRUE(StoreSectionRecords(DataFile(fileSectionCode), {fileSectionCode, payloads}));
}

SectionRecords DeviceBench::ReadSection(int fileSectionCode) const {
    SectionRecords records;
    std::string error;
    EXPECT_TRUE(LoadSectionRecords(DataFile(fileSectionCode), records, error)) << error;
    return records;
}

bool DeviceBench::TransferFileExists() const {
    namespace fs = std::filesystem;
    for (const fs::path& dir : {m_dir, m_dir / "data"}) {
        std::error_code error;
        // With the error_code overload a missing directory gives an empty loop instead of
        // throwing.
        for (const auto& entry : fs::directory_iterator(dir, error)) {
            // Any name containing the transfer file name counts.
            if (entry.path().filename().string().find(kTransferFileName) != std::string::npos) {
                return true;
            }
        }
    }
    return false;
}

} // namespace q415v
