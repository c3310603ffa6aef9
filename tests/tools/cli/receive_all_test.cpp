/*
 * Tests `receive --all` against a simulated device on a pseudo-terminal. The device sends sections
 * one after another and the CLI stores each into its data file until a Ctrl+C, an idle timeout, or
 * a lost connection ends the run. Ctrl+C is raised as SIGINT in the test's own process.
 * DeviceBench supplies the scratch directory, the terminal pair and the device thread. SetUp must
 * Enter before StartDevice. Each case checks the exit status, the payloads stored per section, and
 * the summary lines written to the output.
 */
#include "data/section_history.h"
#include "link/protocol.h"
#include "tests/link/device_bench.h"
#include "tests/tools/cli/cli_run.h"
#include "tools/cli/cli.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace q415v {
namespace {

using namespace std::chrono_literals;

const std::vector<RecordBytes> kPhones = {{'A', 0xF0, '1', 0xF0, 0xF0, 0xF0, 0x00}};
// Two records, which is why the stored-section message below expects "2 records".
const std::vector<RecordBytes> kMemo = {{'T', 0xF0, 'X', 0x00}, {'U', 0xF0, 'Y', 0x00}};
const std::vector<RecordBytes> kWords = {{'H', 'A', 'U', 'S', 0xF0, 0xC4, 0xCE, 0xCC, 0x00}};

// Waits up to five seconds for a file to appear.
bool AwaitFile(const std::string& path) {
    // Polls every 10 ms. The false result on timeout keeps the caller from sending Ctrl+C.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

class ReceiveAll : public DeviceBench, public ::testing::Test {
protected:
    void SetUp() override {
        // Enter creates a fresh directory from the template. The profile variable then points at a
        // path inside it, so each case has its own profile location.
        Enter("/tmp/q415v-backup-XXXXXX");
        setenv("Q415V_PROFILE", (m_dir / "none.ini").c_str(), 1);
    }
    void TearDown() override { Leave(); }

    // Prepends the fixed receive arguments so each test passes only extra options. RunCli runs in
    // this process, so a SIGINT sent to getpid() reaches the receive in progress.
    CliResult Receive(std::vector<std::string> args) {
        std::ostringstream out;
        std::ostringstream err;
        args.insert(args.begin(), {"receive", "--port", m_terminal.SlavePath(), "--all"});
        const int status = cli::RunCli(args, out, err);
        return {status, out.str(), err.str()};
    }
};

TEST_F(ReceiveAll, StoresEverySectionUntilCtrlC) {
    // An existing section 0 file, so the test can check that the old file is kept in the history
    // after it is overwritten.
    WriteSection(0, {{'O', 'L', 'D', 0xF0, 0xF0, 0xF0, 0xF0, 0x00}});
    const std::string before = [&] {
        std::ifstream in(DataFile(0), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // Section 9 is sent last, so its file existing means all three sections have been stored.
    const std::string last = DataFile(9);
    StartDevice({.paced = false}, [last](SimulatedDevice& device) {
        device.Send(DeviceSectionCode(0), kPhones);
        device.Send(DeviceSectionCode(2), kMemo);
        device.Send(DeviceSectionCode(9), kWords);
        // The last section is stored once its file is there; then the user presses Ctrl+C.
        if (AwaitFile(last)) {
            // Sent from the device thread to the whole process, standing in for the user pressing
            // Ctrl+C.
            kill(getpid(), SIGINT);
        }
    });
    const CliResult run = Receive({});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadSection(0).payloads, kPhones);
    EXPECT_EQ(ReadSection(2).payloads, kMemo);
    EXPECT_EQ(ReadSection(9).payloads, kWords);
    // Section index 2 is reported to the user as section 3.
    EXPECT_NE(run.out.find("stored section 3 (Notizen): 2 records in " + DataFile(2)),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("backup ended (stopped by Ctrl+C): 3 sections stored, 0 failed\n"),
              std::string::npos)
        << run.out;
    // The end run behind each section ends that section, not sections of its own.
    EXPECT_EQ(run.out.find("without records"), std::string::npos) << run.out;
    // The personal telephone book that was there is kept.
    const std::vector<HistoryVersion> kept = ListHistory(DataFile(0));
    // Exactly one history version, holding the bytes the file had before the receive.
    ASSERT_EQ(kept.size(), 1u);
    std::ifstream in(kept[0].path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

TEST_F(ReceiveAll, EndsWhenNoSectionComesForTheIdleTime) {
    StartDevice({.paced = false},
                [](SimulatedDevice& device) { device.Send(DeviceSectionCode(2), kMemo); });
    // With --idle 1, the run ends one second after the memo and still exits with 0 because nothing
    // failed.
    const CliResult run = Receive({"--idle", "1"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadSection(2).payloads, kMemo);
    EXPECT_NE(run.out.find("backup ended (no section for 1 seconds): 1 section stored, 0 failed"),
              std::string::npos)
        << run.out;
}

// Sends the memo's first record, then nothing more: a section cut short.
void SendFirstMemoRecordOnly(SimulatedDevice& device) {
    // Skips incoming bytes until the request byte arrives or a read fails; the 5000 is passed to
    // each Read. It then writes one frame with the first memo record and never the end, leaving
    // the section unfinished.
    unsigned char byte = 0;
    while (device.Line().Read(byte, 5000) && byte != RequestByte) {
    }
    device.Line().Write(BuildFrame(DeviceSectionCode(2), kMemo[0].data(), kMemo[0].size()));
}

// device configures the simulated device, play is what it sends, args are extra receive options,
// and reason is the cause the failure message must name.
struct CutCase {
    const char* name;
    DeviceOptions device;
    std::function<void(SimulatedDevice&)> play;
    std::vector<std::string> args;
    const char* reason;
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.name;
}

class ReceiveAllCut : public ReceiveAll, public ::testing::WithParamInterface<CutCase> {};

// A section that does not end properly is a failed one, whatever cut it: the backup says so
// and ends with status 1, and the section's file stays as it was.
TEST_P(ReceiveAllCut, CountsTheSectionAsFailed) {
    // Section 2 holds kWords beforehand, so finding kWords there afterwards shows the failed
    // receive left the file alone.
    WriteSection(2, kWords);
    StartDevice(GetParam().device, GetParam().play);
    const CliResult run = Receive(GetParam().args);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_EQ(ReadSection(2).payloads, kWords);
    EXPECT_NE(run.out.find(std::string("a section failed after 1 records (") + GetParam().reason +
                           "); its file is unchanged"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("0 sections stored, 1 failed"), std::string::npos) << run.out;
    // No transfer file is left behind by the aborted section.
    EXPECT_FALSE(TransferFileExists());
}

INSTANTIATE_TEST_SUITE_P(
    Device, ReceiveAllCut,
    ::testing::Values(CutCase{"GiveUp",
                              {.paced = false, .fault = DeviceFault::giveUp, .faultRecord = 1},
                              [](SimulatedDevice& device) {
                                  device.Send(DeviceSectionCode(2), kMemo);
                              },
                              {"--idle", "1"},
                              "the device gave up before its last record (its short end run)"},
                      CutCase{"Idle",
                              {.paced = false},
                              SendFirstMemoRecordOnly,
                              {"--idle", "1"},
                              "no record for the --idle time"},
                      CutCase{"CtrlC",
                              {.paced = false},
                              [](SimulatedDevice& device) {
                                  SendFirstMemoRecordOnly(device);
                                  // Gives the receive time to take in the first record, so the
                                  // failure reports "after 1 records".
                                  std::this_thread::sleep_for(300ms);
                                  kill(getpid(), SIGINT);
                              },
                              {},
                              "stopped by Ctrl+C"}),
    [](const auto& info) { return std::string(info.param.name); });

// A pulled cable ends the backup at once: no later section can come.
TEST_F(ReceiveAll, EndsWhenTheConnectionIsLost) {
    const int master = m_terminal.MasterFd();
    StartDevice({.paced = false}, [master](SimulatedDevice& device) {
        device.Send(DeviceSectionCode(2), kMemo);
        const DeviceOptions hangUp{.paced = false, .fault = DeviceFault::hangup};
        // A second device on the same master with the hangup fault cuts the next section, so the
        // memo is stored and section 0 fails.
        SimulatedDevice(master, hangUp).Send(DeviceSectionCode(0), kPhones);
    });
    const auto start = std::chrono::steady_clock::now();
    const CliResult run = Receive({});
    // Finishing within five seconds shows the run ended at the hangup rather than waiting out an
    // idle time.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    // Status 1 because one section failed, even though the memo was stored.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(ReadSection(2).payloads, kMemo);
    EXPECT_NE(run.out.find("backup ended (the connection to the device was lost (cable pulled or "
                           "adapter removed)): 1 section stored, 1 failed"),
              std::string::npos)
        << run.out;
}

} // namespace
} // namespace q415v
