#include "link/protocol.h"
#include "link/send_engine.h"
#include "platform/serial_port.h"
#include "platform/ticks.h"
#include "tests/link/link_fixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace q415v {
namespace {

// Short limits for the faults whose effect is a time-out; the real ones are 30 s and 5 s.
constexpr RequestLimits QuickLimits{800, 300};
// A bound on waits for the other end of the line, so a fault fails instead of hangs.
constexpr int kDeviceEndMs = 5000;

// Zeroes the byte after each length byte: the frame always carries 0x00 there.
std::vector<RecordBytes> AsSent(std::vector<RecordBytes> payloads) {
    for (RecordBytes& payload : payloads) {
        payload[0] = 0x00;
    }
    return payloads;
}

class SendTransfer : public LinkFixture {
protected:
    // Sends the file to a receiving device. Unless it idles until it is stopped (deviceEnds
    // false), the device ends by itself once it has read the end run or hung up.
    DeviceReceipt Run(const DeviceOptions& options, const std::string& path, bool& result,
                      const RequestLimits& limits = {}, bool deviceEnds = true) {
        DeviceReceipt receipt;
        StartDevice(options, [&receipt](SimulatedDevice& device) { receipt = device.Receive(); });
        result = SendSectionFile(m_page, path, limits);
        if (deviceEnds) {
            EXPECT_TRUE(AwaitDevice(kDeviceEndMs));
        }
        FinishDevice();
        return receipt;
    }
};

TEST(RequestLimitsTest, AreThirtyAndFiveSeconds) {
    EXPECT_EQ(RequestLimits{}.firstMs, 30000u);
    EXPECT_EQ(RequestLimits{}.laterMs, 5000u);
}

TEST_F(SendTransfer, SendsEveryRecordThenTheLongEndRun) {
    std::vector<RecordBytes> payloads = {Payload(6, 0x61), Payload(255, 0x42), Payload(1, 0)};
    payloads[0][0] = 0x37; // never sent: the frame carries 0x00 there
    WriteSection(1, payloads);
    bool result = false;
    const DeviceReceipt receipt = Run(Fast(), DataFile(1), result);
    EXPECT_TRUE(result);
    EXPECT_EQ(receipt.deviceSectionCode, 9);
    EXPECT_EQ(receipt.payloads, AsSent(payloads));
    EXPECT_FALSE(receipt.badFrame);
    EXPECT_EQ(receipt.endBytes, EndRunAfterSuccess);
    EXPECT_EQ(m_page.range, std::make_pair(0, 3));
    EXPECT_EQ(m_page.positions, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(m_page.status, "3 text69");
    EXPECT_TRUE(m_page.errors.empty());
}

TEST_F(SendTransfer, TwoHundredFiftyRecordsCrossTheReadWindowWhole) {
    // Short records keep the test quick: every sent byte takes more than a millisecond.
    const auto payloads = MakePayloads(250, 5, 30);
    WriteSection(2, payloads);
    bool result = false;
    const DeviceReceipt receipt = Run(Fast(), DataFile(2), result);
    EXPECT_TRUE(result);
    EXPECT_EQ(receipt.deviceSectionCode, 2);
    EXPECT_EQ(receipt.payloads, payloads);
    EXPECT_TRUE(receipt.Complete());
    EXPECT_EQ(m_page.status, "250 text69");
}

TEST_F(SendTransfer, EmptySectionSendsOnlyTheEndRun) {
    WriteSection(3, {});
    bool result = false;
    const DeviceReceipt receipt = Run(Fast(), DataFile(3), result);
    EXPECT_TRUE(result);
    EXPECT_TRUE(receipt.payloads.empty());
    EXPECT_EQ(receipt.endBytes, EndRunAfterSuccess);
    EXPECT_EQ(m_page.positions, (std::vector<int>{0}));
    EXPECT_EQ(m_page.status, "0 text69");
    EXPECT_EQ(m_page.pumps, 0); // no wait for a request
}

TEST_F(SendTransfer, MissingOrDamagedFilesSendNothing) {
    const std::string missing = DataFile(4);
    const std::string shortFile = (m_dir / "short").string();
    ASSERT_TRUE(StoreSectionRecords(shortFile, {4, MakePayloads(3)}));
    // Cut the last record off: the header still promises three.
    std::filesystem::resize_file(shortFile, std::filesystem::file_size(shortFile) - 1);
    const std::string badHeader = (m_dir / "bad").string();
    ASSERT_TRUE(StoreSectionRecords(badHeader, {4, MakePayloads(1)}));
    {
        std::FILE* file = std::fopen(badHeader.c_str(), "r+b");
        std::fseek(file, 32, SEEK_SET);
        std::fputc('X', file);
        std::fclose(file);
    }
    const std::string zeroLength = (m_dir / "zero").string();
    ASSERT_TRUE(StoreSectionRecords(zeroLength, {4, {RecordBytes{}}}));
    // Opening a FIFO for reading would wait for a writer for good.
    const std::string fifo = (m_dir / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path :
         {missing, shortFile, badHeader, zeroLength, fifo, m_dir.string()}) {
        RecordingObserver page;
        EXPECT_FALSE(SendSectionFile(page, path)) << path;
        EXPECT_EQ(page.errors, std::vector<std::string>{"49"}) << path;
        EXPECT_EQ(page.pumps, 0) << path;
    }
    // Nothing at all went to the device: the first byte on the line is one sent afterwards.
    constexpr unsigned char kMarker = 0x99;
    WriteByte(kMarker);
    PacedLine line(m_terminal.MasterFd(), false);
    unsigned char first = 0;
    ASSERT_TRUE(line.Read(first, kDeviceEndMs));
    EXPECT_EQ(first, kMarker);
}

struct SendFaultCase {
    const char* name;
    DeviceFault fault;
    unsigned record;
    bool succeeds;
    std::size_t recordsReceived;
    int endBytes;
    std::vector<LinkFault> reported;
};

void PrintTo(const SendFaultCase& c, std::ostream* os) {
    *os << c.name;
}

class SendFault : public SendTransfer, public ::testing::WithParamInterface<SendFaultCase> {};

TEST_P(SendFault, EndsAsTheProtocolSays) {
    const SendFaultCase& fault = GetParam();
    const auto payloads = MakePayloads(4);
    WriteSection(0, payloads);
    DeviceOptions options = Fast(fault.fault, fault.record);
    options.lateMs = 500; // beyond the quick later limit of 300 ms
    bool result = false;
    // A device that stops asking, or never asks, idles until it is stopped.
    const bool deviceEnds =
        fault.fault != DeviceFault::noEndRun && fault.fault != DeviceFault::silent;
    const DeviceReceipt receipt = Run(options, DataFile(0), result, QuickLimits, deviceEnds);
    EXPECT_EQ(result, fault.succeeds);
    ASSERT_EQ(receipt.payloads.size(), fault.recordsReceived);
    EXPECT_TRUE(std::equal(receipt.payloads.begin(), receipt.payloads.end(), payloads.begin()));
    EXPECT_EQ(receipt.endBytes, fault.endBytes);
    EXPECT_EQ(m_page.faults, fault.reported);
}

INSTANTIATE_TEST_SUITE_P(
    Device, SendFault,
    ::testing::Values(
        // Garbage in its own batch before a request is tolerated.
        SendFaultCase{"garbage", DeviceFault::garbage, 2, true, 4, EndRunAfterSuccess, {}},
        // A request later than the limit ends the send with the short end run.
        SendFaultCase{"late", DeviceFault::late, 2, false, 2, EndRunAfterFailure, {}},
        // A device that stops asking: the later limit ends the send.
        SendFaultCase{"noEndRun", DeviceFault::noEndRun, 1, false, 1, 0, {}},
        // A device that never asks: the first limit ends the send.
        SendFaultCase{"silent", DeviceFault::silent, 0, false, 0, 0, {}},
        // A pulled cable ends the send as a lost line.
        SendFaultCase{"hangup", DeviceFault::hangup, 2, false, 2, 0, {LinkFault::lineLost}}),
    [](const ::testing::TestParamInfo<SendFaultCase>& info) { return info.param.name; });

// A pulled cable ends the wait for a request at once, not after the 5 s limit.
TEST_F(SendTransfer, AHangUpEndsTheSendWithinASecond) {
    WriteSection(0, MakePayloads(4));
    bool result = true;
    const std::uint32_t start = GetTickCount();
    const DeviceReceipt receipt = Run(Fast(DeviceFault::hangup, 2), DataFile(0), result);
    EXPECT_LT(GetTickCount() - start, 1500u);
    EXPECT_FALSE(result);
    EXPECT_EQ(receipt.payloads.size(), 2u);
    EXPECT_EQ(m_page.faults, std::vector<LinkFault>{LinkFault::lineLost});
}

// While nothing comes, the wait sleeps until the limit instead of waking every millisecond.
TEST_F(SendTransfer, WaitingForARequestSleeps) {
    WriteSection(0, MakePayloads(1));
    bool result = true;
    Run(Fast(DeviceFault::silent), DataFile(0), result, {300, 300}, false);
    EXPECT_FALSE(result);
    EXPECT_LE(m_page.idles, 3);
}

TEST_F(SendTransfer, StopWhileWaitingSendsTheShortEndRun) {
    WriteSection(0, MakePayloads(3));
    DeviceOptions options = Fast(DeviceFault::late, 0);
    options.lateMs = 150; // asks for the first record only after the page stopped
    m_page.stopAfterPumps = 20;
    m_page.idleCapMs = 2; // window events wake the wait, and the twenty-first sees Stop
    bool result = true;
    const DeviceReceipt receipt = Run(options, DataFile(0), result);
    EXPECT_FALSE(result);
    EXPECT_TRUE(receipt.payloads.empty());
    EXPECT_EQ(receipt.endBytes, EndRunAfterFailure);
    EXPECT_EQ(m_page.pumps, 21);
}

// Input that holds no request: the fourth batch ends the wait, the third does not.
TEST_F(SendTransfer, FourthBatchWithoutARequestEndsTheWait) {
    for (const bool requestAfterThree : {true, false}) {
        // One byte a batch: the next goes out once the engine has read the one before, and
        // the pass that sends it waits until it has arrived.
        int batches = 0;
        m_page.onPump = [this, &batches, requestAfterThree] {
            if (batches == 4 || BytesWaiting() > 0) {
                return;
            }
            const unsigned char byte = (batches == 3 && requestAfterThree) ? RequestByte : 0x11;
            ASSERT_EQ(write(m_terminal.MasterFd(), &byte, 1), 1);
            ++batches;
            const std::uint32_t start = GetTickCount();
            while (BytesWaiting() == 0 && GetTickCount() - start < kDeviceEndMs) {
                WaitForInput(10);
            }
        };
        EXPECT_EQ(WaitForRequest(m_page, true, {3000, 3000}), requestAfterThree);
        EXPECT_EQ(batches, 4);
    }
    m_page.onPump = nullptr;
}

// A request counts wherever it stands in a batch, also past the first few hundred bytes.
TEST_F(SendTransfer, ARequestAnywhereInABatchEndsTheWait) {
    for (const std::size_t at : {std::size_t{2}, std::size_t{290}}) {
        std::vector<unsigned char> batch(at + 3, 0x11);
        batch[at] = RequestByte;
        ASSERT_EQ(write(m_terminal.MasterFd(), batch.data(), batch.size()),
                  static_cast<ssize_t>(batch.size()));
        const std::uint32_t start = GetTickCount();
        while (BytesWaiting() < static_cast<int>(batch.size()) &&
               GetTickCount() - start < kDeviceEndMs) {
            WaitForInput(10);
        }
        EXPECT_TRUE(WaitForRequest(m_page, true, {300, 300})) << at;
        EXPECT_EQ(BytesWaiting(), 0) << at; // the whole batch was taken
    }
}

} // namespace
} // namespace q415v
