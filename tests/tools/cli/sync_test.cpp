// q415v-cli sync against the simulated device on a pseudo-terminal: the device sends the
// section it holds (after edits of its own), then receives the merged one.
#include "data/section_history.h"
#include "data/sync_base.h"
#include "link/protocol.h"
#include "platform/serial_port.h"
#include "tests/link/link_fixture.h"
#include "tests/link/memo_payload.h"
#include "tests/support/file_bytes.h"
#include "tools/cli/cli.h"
#include "tools/devicesim/record_edits.h"
#include "tools/devicesim/serve_mode.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace q415v {
namespace {

constexpr int kMemoCode = 2;
constexpr int kDeviceEndMs = 5000;

struct SyncRun {
    int status;
    std::string out;
    std::string err;
    DeviceReceipt received; // what the device received, if it was asked to
};

class CliSync : public ::testing::Test, protected DeviceBench {
protected:
    void SetUp() override {
        Enter((std::filesystem::temp_directory_path() / "q415v-sync-XXXXXX").string());
    }
    void TearDown() override {
        ClosePort();
        Leave();
    }

    // The device sends held (as section sentCode) and then, unless the sync ends first,
    // receives with the given options.
    SyncRun Sync(const std::vector<RecordBytes>& held, std::vector<std::string> options = {},
                 const DeviceOptions& receiving = Fast(), int sentCode = kMemoCode) {
        SyncRun run{};
        const int fd = m_terminal.MasterFd();
        const bool fault = receiving.fault != DeviceFault::none;
        StartDevice(Fast(), [&run, held, receiving, sentCode, fd, fault](SimulatedDevice& device) {
            device.Send(DeviceSectionCode(sentCode), held);
            // The fault strikes the receive alone; a device without one can be stopped.
            if (fault) {
                run.received = SimulatedDevice(fd, receiving).Receive();
            } else {
                run.received = device.Receive();
            }
        });
        std::vector<std::string> args{"sync", "--port", m_terminal.SlavePath(), "--section", "3"};
        args.insert(args.end(), options.begin(), options.end());
        std::ostringstream out;
        std::ostringstream err;
        run.status = cli::RunCli(args, out, err);
        // After a whole send the device ends its part once it has read the end run; stopping it
        // sooner could cut off the last frame, which it may still be reading on a loaded machine.
        if (out.str().find("synced section") != std::string::npos) {
            EXPECT_TRUE(AwaitDevice(kDeviceEndMs));
        }
        FinishDevice();
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    // The device's section after edits made on it, as devicesim's options give them.
    static std::vector<RecordBytes> EditedOnDevice(std::vector<RecordBytes> held,
                                                   const std::vector<std::string>& edits) {
        std::vector<RecordEdit> parsed;
        for (std::size_t i = 0; i + 1 < edits.size(); i += 2) {
            parsed.emplace_back();
            EXPECT_TRUE(ParseRecordEdit(edits[i], edits[i + 1], parsed.back()));
        }
        SectionRecords records{kMemoCode, std::move(held)};
        std::string error;
        EXPECT_TRUE(ApplyRecordEdits(parsed, records, error)) << error;
        return records.payloads;
    }

    std::string Base() const {
        std::string bytes;
        return ReadSyncBase(DataFile(kMemoCode), bytes) == SyncBaseState::found ? bytes : "";
    }

    // A first sync from a PC without the file: both then hold {A, B, C}.
    std::vector<RecordBytes> FirstSync() {
        const std::vector<RecordBytes> held{Memo("A"), Memo("B"), Memo("C")};
        const SyncRun run = Sync(held);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadSection(kMemoCode).payloads, held);
        EXPECT_EQ(Base(), FileBytes(DataFile(kMemoCode)));
        return run.received.payloads;
    }
};

TEST_F(CliSync, EditsOnBothSidesMergeAndASecondSyncChangesNothing) {
    const std::vector<RecordBytes> held =
        EditedOnDevice(FirstSync(), {"change", "2:B|ON THE DEVICE", "add", "D"});
    WriteSection(kMemoCode, {Memo("A"), Memo("B"), Memo("E")}); // C deleted, E added on the PC
    const SyncRun first = Sync(held);
    ASSERT_EQ(first.status, 0) << first.err;
    const std::vector<RecordBytes> merged{Memo("A"), Memo("B", "ON THE DEVICE"), Memo("D", ""),
                                          Memo("E")};
    EXPECT_EQ(ReadSection(kMemoCode).payloads, merged);
    EXPECT_EQ(first.received.payloads, merged);
    EXPECT_TRUE(first.received.Complete());
    EXPECT_NE(first.out.find("on the device: 1 added, 1 changed, 0 deleted"), std::string::npos)
        << first.out;
    EXPECT_NE(first.out.find("on the PC:     1 added, 0 changed, 1 deleted"), std::string::npos)
        << first.out;
    EXPECT_NE(first.err.find("Start sending section 3"), std::string::npos) << first.err;
    EXPECT_NE(first.err.find("Set the device to receive section 3"), std::string::npos);
    EXPECT_EQ(Base(), FileBytes(DataFile(kMemoCode)));

    const std::string file = FileBytes(DataFile(kMemoCode));
    const std::size_t versions = ListHistory(DataFile(kMemoCode)).size();
    const SyncRun second = Sync(first.received.payloads);
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(FileBytes(DataFile(kMemoCode)), file);
    EXPECT_EQ(ListHistory(DataFile(kMemoCode)).size(), versions);
    EXPECT_EQ(second.received.payloads, first.received.payloads);
    EXPECT_EQ(Base(), file);
}

TEST_F(CliSync, ASendFailingHalfwayLeavesAStateFromWhichTheNextSyncConverges) {
    const std::vector<RecordBytes> held = EditedOnDevice(FirstSync(), {"change", "1:A|DEVICE"});
    const std::string base = Base();
    WriteSection(kMemoCode, {Memo("A", "PC"), Memo("B"), Memo("C")});
    const std::string before = FileBytes(DataFile(kMemoCode));
    const SyncRun failed = Sync(held, {}, Fast(DeviceFault::hangup, 1));
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("run sync again"), std::string::npos) << failed.err;
    // Both versions of the conflict are kept; the PC holds the merge, the base is as it was.
    const std::vector<RecordBytes> merged{Memo("A", "DEVICE"), Memo("A", "PC"), Memo("B"),
                                          Memo("C")};
    EXPECT_EQ(ReadSection(kMemoCode).payloads, merged);
    EXPECT_EQ(FileBytes(ListHistory(DataFile(kMemoCode)).back().path), before);
    EXPECT_EQ(Base(), base);
}

// The line the failed send hung up is gone; the next sync starts from the state it left.
TEST_F(CliSync, ASyncAfterAFailedSendConverges) {
    const std::vector<RecordBytes> held = EditedOnDevice(FirstSync(), {"change", "1:A|DEVICE"});
    const std::vector<RecordBytes> merged{Memo("A", "DEVICE"), Memo("A", "PC"), Memo("B"),
                                          Memo("C")};
    WriteSection(kMemoCode, merged); // what the failed sync left on the PC
    const SyncRun run = Sync(held);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadSection(kMemoCode).payloads, merged);
    EXPECT_EQ(run.received.payloads, merged);
    EXPECT_EQ(Base(), FileBytes(DataFile(kMemoCode)));
}

TEST_F(CliSync, APcWithoutTheSectionFileTakesTheDevicesRecordsAndDeletesNone) {
    const std::vector<RecordBytes> held = FirstSync();
    std::filesystem::remove(DataFile(kMemoCode));
    const SyncRun run = Sync(held);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadSection(kMemoCode).payloads, held);
    EXPECT_EQ(run.received.payloads, held);
}

// devicesim serve, as scripts/run starts it: a device that holds one file per section, makes
// its own edits before it first sends, and takes the merge back on the same opening.
TEST_F(CliSync, TheServingDeviceSyncsWithItsOwnEdits) {
    const std::string deviceDir = (m_dir / "device").string();
    std::filesystem::create_directories(deviceDir);
    StoreSectionRecords(deviceDir + "/q415v.2", {kMemoCode, {Memo("A"), Memo("B")}});
    WriteSection(kMemoCode, {Memo("A"), Memo("B"), Memo("PC")});
    std::vector<RecordEdit> edits(2);
    ASSERT_TRUE(ParseRecordEdit("delete", "1", edits[0]));
    ASSERT_TRUE(ParseRecordEdit("add", "DEVICE|NEW", edits[1]));
    const int fd = m_terminal.MasterFd();
    StartDevice(Fast(), [fd, deviceDir, edits](SimulatedDevice& device) {
        DeviceServer(device, fd, {deviceDir, 3, edits}).Run();
    });
    const std::vector<std::string> args{"sync", "--port", m_terminal.SlavePath(), "--section", "3"};
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(cli::RunCli(args, out, err), 0) << err.str();
    // No base yet: A, deleted on the device, is still on the PC and so an addition there.
    const std::vector<RecordBytes> merged{Memo("A"), Memo("B"), Memo("DEVICE", "NEW"), Memo("PC")};
    EXPECT_EQ(ReadSection(kMemoCode).payloads, merged);
    ASSERT_EQ(cli::RunCli(args, out, err), 0) << err.str();
    EXPECT_EQ(ReadSection(kMemoCode).payloads, merged);
    FinishDevice();
    SectionRecords held;
    std::string error;
    ASSERT_TRUE(LoadSectionRecords(deviceDir + "/q415v.2", held, error)) << error;
    EXPECT_EQ(held.payloads, merged);
}

TEST_F(CliSync, AnotherSectionIsRefusedAndNothingChanges) {
    WriteSection(kMemoCode, {Memo("A")});
    const std::string before = FileBytes(DataFile(kMemoCode));
    const SyncRun run = Sync({Memo("X")}, {}, Fast(), 0);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the device sent section 1"), std::string::npos) << run.err;
    EXPECT_EQ(FileBytes(DataFile(kMemoCode)), before);
    EXPECT_EQ(Base(), "");
    EXPECT_TRUE(run.received.payloads.empty());
}

TEST_F(CliSync, ADryRunShowsBothVersionsOfAConflictAndChangesNothing) {
    const std::vector<RecordBytes> held = EditedOnDevice(FirstSync(), {"change", "2:B|DEVICE"});
    WriteSection(kMemoCode, {Memo("A"), Memo("B", "PC"), Memo("C")});
    const std::string before = FileBytes(DataFile(kMemoCode));
    const std::string base = Base();
    const SyncRun run = Sync(held, {"--dry-run"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("conflict 1 (both versions kept):\n  was:    B\tTEXT\n"
                           "  device: B\tDEVICE\n  PC:     B\tPC\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("dry run: nothing changed"), std::string::npos);
    EXPECT_EQ(FileBytes(DataFile(kMemoCode)), before);
    EXPECT_EQ(Base(), base);
    EXPECT_TRUE(run.received.payloads.empty());
}

TEST_F(CliSync, PreferPcTakesThePcsVersion) {
    const std::vector<RecordBytes> held = EditedOnDevice(FirstSync(), {"change", "2:B|DEVICE"});
    WriteSection(kMemoCode, {Memo("A"), Memo("B", "PC"), Memo("C")});
    const SyncRun run = Sync(held, {"--prefer", "pc"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.received.payloads,
              (std::vector<RecordBytes>{Memo("A"), Memo("B", "PC"), Memo("C")}));
}

} // namespace
} // namespace q415v
