#include "tests/link/link_fixture.h"

#include "data/section_file.h"
#include "platform/serial_port.h"

#include <cstdlib>
#include <fstream>

namespace q415v {

void LinkFixture::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "q415v-link-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    m_previousDir = std::filesystem::current_path();
    std::filesystem::current_path(m_dir);
    setenv("Q415V_DATA_DIR", (m_dir / "data").c_str(), 1);
    ASSERT_TRUE(m_terminal.Open());
    ASSERT_TRUE(OpenPortPath(m_terminal.SlavePath().c_str()));
}

void LinkFixture::TearDown() {
    FinishDevice();
    ClosePort();
    std::filesystem::current_path(m_previousDir);
    std::filesystem::remove_all(m_dir);
}

void LinkFixture::StartDevice(const DeviceOptions& options,
                              std::function<void(SimulatedDevice&)> play) {
    m_device = std::make_unique<SimulatedDevice>(m_terminal.MasterFd(), options);
    m_deviceThread = std::thread([this, play] { play(*m_device); });
}

void LinkFixture::FinishDevice() {
    if (m_deviceThread.joinable()) {
        m_device->Stop();
        m_deviceThread.join();
    }
}

std::string LinkFixture::DataFile(int fileSectionCode) const {
    return SectionFilePath(fileSectionCode + 1);
}

void LinkFixture::WriteSection(int fileSectionCode, const std::vector<RecordBytes>& payloads) {
    ASSERT_TRUE(StoreSectionRecords(DataFile(fileSectionCode), {fileSectionCode, payloads}));
}

SectionRecords LinkFixture::ReadSection(int fileSectionCode) const {
    SectionRecords records;
    std::string error;
    EXPECT_TRUE(LoadSectionRecords(DataFile(fileSectionCode), records, error)) << error;
    return records;
}

bool LinkFixture::TransferFileExists() const {
    return std::filesystem::exists(std::filesystem::symlink_status(kTransferFileName));
}

RecordBytes Payload(std::size_t length, unsigned char fill) {
    RecordBytes payload(length, fill);
    payload.front() = 0x00;
    payload.back() = 0x00;
    return payload;
}

std::vector<RecordBytes> MakePayloads(unsigned count, unsigned seed, unsigned maxLength) {
    std::vector<RecordBytes> payloads;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t length = 1 + (i * 37 + seed) % maxLength;
        RecordBytes payload = Payload(length, static_cast<unsigned char>(0x41 + i % 26));
        if (length > 2) {
            payload[1] = static_cast<unsigned char>(i); // a body that differs per record
        }
        payloads.push_back(std::move(payload));
    }
    return payloads;
}

DeviceOptions Fast(DeviceFault fault, unsigned record) {
    DeviceOptions options;
    options.paced = false;
    options.fault = fault;
    options.faultRecord = record;
    options.patienceMs = 5000;
    return options;
}

} // namespace q415v
