// The exchange page's sync end to end: the device sends its section, the window merges it with
// the PC's file, asks about the conflicts and sends the merge back; the boxes and the conflict
// box are answered through the runner seam.
#include "data/raw_section.h"
#include "data/sync_base.h"
#include "link/protocol.h"
#include "tests/link/memo_payload.h"
#include "tests/pages/page_texts.h"
#include "tests/support/file_bytes.h"
#include "tests/windows/exchange_fixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace q415v::test {
namespace {

using namespace exchange_id;

constexpr int kMemoRadio = 1127; // selector 3
constexpr int kMemoCode = 2;

class ExchangeSyncTest : public ExchangeFixture {
protected:
    // Both held {A, B} at the last exchange; now the device changed B and added D, the PC
    // changed B otherwise and added C. The device plays its part once the first prompt is up.
    void Prepare() {
        const std::vector<RecordBytes> base{Memo("A", "1"), Memo("B", "1")};
        WriteSection(kMemoCode, base);
        ASSERT_TRUE(KeepSyncBase(DataFile(kMemoCode), FileBytes(DataFile(kMemoCode))));
        WriteSection(kMemoCode, {Memo("A", "1"), Memo("B", "PC"), Memo("C", "1")});
        const std::vector<RecordBytes> held{Memo("A", "1"), Memo("B", "DEVICE"), Memo("D", "1")};
        m_runner.onPrompt = [this, held] {
            if (!m_deviceStarted) {
                m_deviceStarted = true;
                StartDevice(Fast(), [this, held](SimulatedDevice& device) {
                    device.Send(DeviceSectionCode(kMemoCode), held);
                    m_received = device.Receive();
                });
            }
        };
        Click(kMemoRadio);
    }

    static DeviceOptions Fast() {
        DeviceOptions options;
        options.paced = false;
        return options;
    }

    bool m_deviceStarted = false;
    DeviceReceipt m_received;
};

TEST_F(ExchangeSyncTest, AConflictDecidedInTheBoxIsMergedWrittenAndSent) {
    Prepare();
    m_runner.answers = {1, 1, 1};
    m_runner.conflictChoices = {ConflictChoice::pc};
    Click(kSync);
    // The device ends by itself once it has read the end run; stopping it sooner could cut off
    // the last frame, which it may still be reading on a loaded machine.
    EXPECT_TRUE(AwaitDevice(5000));
    FinishDevice();

    ASSERT_EQ(MessageKeys(), (std::vector<std::string>{"prompt", "prompt", "146"}));
    EXPECT_NE(m_runner.boxes[0].message.find(test::PageText("90")), std::string::npos);
    EXPECT_NE(m_runner.boxes[1].message.find(test::PageText("91")), std::string::npos);
    ASSERT_EQ(m_runner.conflictsShown.size(), 1u);
    EXPECT_EQ(m_runner.conflictsShown[0].device, "B | DEVICE");
    EXPECT_EQ(m_runner.conflictsShown[0].pc, "B | PC");
    const std::vector<RecordBytes> merged{Memo("A", "1"), Memo("B", "PC"), Memo("D", "1"),
                                          Memo("C", "1")};
    EXPECT_EQ(ReadSection(kMemoCode).payloads, merged);
    EXPECT_EQ(m_received.payloads, merged);
    std::string base;
    ASSERT_EQ(ReadSyncBase(DataFile(kMemoCode), base), SyncBaseState::found);
    EXPECT_EQ(base, FileBytes(DataFile(kMemoCode)));
    EXPECT_FALSE(Page().InTransfer());
    EXPECT_TRUE(IsEnabled(kSync));
    EXPECT_TRUE(IsEnabled(kMemoRadio));
    EXPECT_FALSE(IsShown(kProgressGroup));
}

TEST_F(ExchangeSyncTest, CancellingTheConflictsChangesNothing) {
    Prepare();
    const std::string before = FileBytes(DataFile(kMemoCode));
    m_runner.answers = {1, 1};
    m_runner.acceptConflicts = false;
    Click(kSync);
    FinishDevice();

    ASSERT_EQ(MessageKeys(), (std::vector<std::string>{"prompt", "147"}));
    EXPECT_EQ(FileBytes(DataFile(kMemoCode)), before);
    EXPECT_TRUE(m_received.payloads.empty());
    EXPECT_FALSE(IsShown(kProgressGroup));
}

} // namespace
} // namespace q415v::test
