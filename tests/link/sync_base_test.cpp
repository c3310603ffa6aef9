// The sync base that every successful transfer leaves: a copy of what both sides then hold.
#include "data/section_history.h"
#include "data/sync_base.h"
#include "link/protocol.h"
#include "link/receive_engine.h"
#include "link/send_engine.h"
#include "tests/link/link_fixture.h"
#include "tests/support/file_bytes.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace q415v {
namespace {

constexpr RequestLimits kQuickLimits{800, 300};
constexpr int kMemoCode = 2;

// Returns the stored sync base of the section file, or "(none)" when ReadSyncBase reports anything
// but found, so a missing base compares as a plain string.
std::string Base(const std::string& sectionPath) {
    std::string bytes;
    return ReadSyncBase(sectionPath, bytes) == SyncBaseState::found ? bytes : "(none)";
}

class SyncBase : public LinkFixture {
protected:
    // The device is started and set to receive before SendSectionFile runs, and FinishDevice is
    // called whatever the send returns.
    bool Send(const DeviceOptions& options) {
        StartDevice(options, [](SimulatedDevice& device) { device.Receive(); });
        const bool sent = SendSectionFile(m_page, DataFile(kMemoCode), kQuickLimits);
        FinishDevice();
        return sent;
    }
    // An empty intoPath receives into the section's own file; any other path receives into that
    // file instead, as the copy test below shows.
    bool Receive(const DeviceOptions& options, const std::vector<RecordBytes>& payloads,
                 const std::string& intoPath = {}) {
        // The payloads are captured by value, so the device callback holds its own vector.
        StartDevice(options, [payloads](SimulatedDevice& device) {
            device.Send(DeviceSectionCode(kMemoCode), payloads);
        });
        const bool received = ReceiveSectionFile(m_page, nullptr, {}, intoPath);
        FinishDevice();
        return received;
    }
};

// The file is rewritten after the send, yet the base must still equal the bytes that were sent, so
// the base is a separate copy; a send also leaves no history entry.
TEST_F(SyncBase, ASendKeepsACopyOfTheFileSentThatOutlivesTheFile) {
    WriteSection(kMemoCode, MakePayloads(3, 5));
    const std::string sent = FileBytes(DataFile(kMemoCode));
    ASSERT_TRUE(Send(Fast()));
    EXPECT_EQ(Base(DataFile(kMemoCode)), sent);
    WriteSection(kMemoCode, MakePayloads(1, 6));
    EXPECT_EQ(Base(DataFile(kMemoCode)), sent);
    EXPECT_TRUE(ListHistory(DataFile(kMemoCode)).empty()); // no history version
}

TEST_F(SyncBase, AReceiveKeepsACopyOfTheFileWritten) {
    ASSERT_TRUE(Receive(Fast(), MakePayloads(4, 7)));
    EXPECT_EQ(Base(DataFile(kMemoCode)), FileBytes(DataFile(kMemoCode)));
    EXPECT_EQ(ReadSection(kMemoCode).payloads, MakePayloads(4, 7));
}

// The base is taken after one good send; a send whose device hangs up and a receive whose device
// sends a bad checksum must both leave it byte for byte the same.
TEST_F(SyncBase, AFailedTransferLeavesTheBaseAsItWas) {
    WriteSection(kMemoCode, MakePayloads(3, 5));
    ASSERT_TRUE(Send(Fast()));
    const std::string base = Base(DataFile(kMemoCode));
    WriteSection(kMemoCode, MakePayloads(3, 8));
    EXPECT_FALSE(Send(Fast(DeviceFault::hangup, 1)));
    EXPECT_FALSE(Receive(Fast(DeviceFault::badChecksum, 1), MakePayloads(3, 9)));
    EXPECT_EQ(Base(DataFile(kMemoCode)), base);
}

// A receive into another path must leave the section file, its base and its history untouched,
// while the copy still loads with the memo section code.
TEST_F(SyncBase, AReceiveIntoACopyLeavesSectionFileHistoryAndBase) {
    WriteSection(kMemoCode, MakePayloads(2, 5));
    const std::string before = FileBytes(DataFile(kMemoCode));
    const std::string copy = (m_dir / "device-copy").string();
    ASSERT_TRUE(Receive(Fast(), MakePayloads(3, 7), copy));
    EXPECT_EQ(FileBytes(DataFile(kMemoCode)), before);
    EXPECT_EQ(Base(DataFile(kMemoCode)), "(none)");
    EXPECT_TRUE(ListHistory(DataFile(kMemoCode)).empty());
    SectionRecords received;
    std::string error;
    ASSERT_TRUE(LoadSectionRecords(copy, received, error)) << error;
    EXPECT_EQ(received.fileSectionCode, kMemoCode);
    EXPECT_EQ(received.payloads, MakePayloads(3, 7));
}

} // namespace
} // namespace q415v
