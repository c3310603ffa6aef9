// q415v-cli's transfer commands against the simulated device on a pseudo-terminal.
#include "platform/app_paths.h"
#include "platform/port_lock.h"
#include "platform/serial_port.h"
#include "platform/ticks.h"
#include "tests/link/link_fixture.h"
#include "tools/cli/cli.h"
#include "tools/cli/command.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace q415v {
namespace {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// Enter receives a template ending in XXXXXX under the system temp folder. TearDown closes the
// port before Leave, so no port stays open between tests.
class CliTransfer : public ::testing::Test, protected DeviceBench {
protected:
    void SetUp() override {
        Enter((std::filesystem::temp_directory_path() / "q415v-cli-XXXXXX").string());
    }
    void TearDown() override {
        ClosePort();
        Leave();
    }

    // Puts --port and the pseudo-terminal's slave path right after the subcommand, so every call
    // talks to the simulated device. args must hold at least the subcommand.
    CliRun Cli(std::vector<std::string> args) {
        args.insert(args.begin() + 1, {"--port", m_terminal.SlavePath()});
        std::ostringstream out;
        std::ostringstream err;
        const int status = cli::RunCli(args, out, err);
        return {status, out.str(), err.str()};
    }
};

// message is searched on standard error. An empty message matches any output, which the two
// success cases rely on.
struct CliFaultCase {
    const char* name;
    std::vector<std::string> args;
    DeviceFault fault;
    int status;
    const char* message; // on the error stream
};

// Prints a case by its name only, so a failure does not dump the argument vector and the fault.
void PrintTo(const CliFaultCase& c, std::ostream* os) {
    *os << c.name;
}

class CliTransferFault : public CliTransfer, public ::testing::WithParamInterface<CliFaultCase> {};

TEST_P(CliTransferFault, EndsWithTheStatusAndTheReason) {
    const CliFaultCase& fault = GetParam();
    // The section starts with three old records, so the test can check that a failed receive
    // leaves them in place.
    const auto old = MakePayloads(3, 7);
    WriteSection(2, old);
    DeviceOptions options = Fast(fault.fault, 2);
    // For a send, the device must receive. For a receive, it must send six payloads.
    if (fault.args[0] == "send") {
        StartDevice(options, [](SimulatedDevice& device) { device.Receive(); });
    } else {
        StartDevice(options, [](SimulatedDevice& device) { device.Send(2, MakePayloads(6)); });
    }
    const std::uint32_t start = GetTickCount();
    const CliRun run = Cli(fault.args);
    // Every case, failing or not, must end within 3000 ticks, so no fault may leave the tool
    // waiting indefinitely.
    EXPECT_LT(GetTickCount() - start, 3000u);
    FinishDevice();
    EXPECT_EQ(run.status, fault.status) << run.err;
    EXPECT_NE(run.err.find(fault.message), std::string::npos) << run.err;
    if (fault.args[0] == "receive") {
        // Only a successful receive replaces the section, and any failure must keep the three old
        // records.
        EXPECT_EQ(ReadSection(2).payloads, fault.status == 0 ? MakePayloads(6) : old);
    }
    // The port must be closed after every outcome, including the failures.
    EXPECT_FALSE(PortIsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Device, CliTransferFault,
    ::testing::Values(CliFaultCase{"receive", {"receive"}, DeviceFault::none, 0, ""},
                      CliFaultCase{"send", {"send", "--section", "3"}, DeviceFault::none, 0, ""},
                      CliFaultCase{"receiveHangup",
                                   {"receive"},
                                   DeviceFault::hangup,
                                   1,
                                   "the connection to the device was lost"},
                      CliFaultCase{"sendHangup",
                                   {"send", "--section", "3"},
                                   DeviceFault::hangup,
                                   1,
                                   "the connection to the device was lost"},
                      CliFaultCase{"receiveFlood",
                                   {"receive"},
                                   DeviceFault::flood,
                                   1,
                                   "the device sent records without being asked"},
                      CliFaultCase{"receiveGiveUp",
                                   {"receive"},
                                   DeviceFault::giveUp,
                                   1,
                                   "the device gave up before its last record"},
                      CliFaultCase{"receiveSilent",
                                   {"receive", "--timeout", "1"},
                                   DeviceFault::silent,
                                   1,
                                   "the device sent nothing for the time given with --timeout"}),
    [](const ::testing::TestParamInfo<CliFaultCase>& info) { return info.param.name; });

// The progress line is rewritten a few times a second, not for every record, and ends with
// the last count.
TEST_F(CliTransfer, TheProgressLineShowsTheLastCountAndFewOthers) {
    // Sixty records make the send last long enough for several progress rewrites.
    WriteSection(2, MakePayloads(60));
    StartDevice(Fast(), [](SimulatedDevice& device) { device.Receive(); });
    const std::uint32_t start = GetTickCount();
    const CliRun run = Cli({"send", "--section", "3"});
    // The number of whole quarter seconds that passed sets the upper bound on the number of
    // rewrites.
    const std::uint32_t quarterSeconds = (GetTickCount() - start) / 250;
    FinishDevice();
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string last = "\r60 Datensaetze gesendet\n";
    ASSERT_GE(run.err.size(), last.size());
    EXPECT_EQ(run.err.substr(run.err.size() - last.size()), last);
    // Each rewrite of the progress line starts with a carriage return, so counting carriage
    // returns counts the lines shown.
    const auto counts =
        static_cast<std::uint32_t>(std::count(run.err.begin(), run.err.end(), '\r'));
    // The first count, one a quarter second, the last.
    EXPECT_LE(counts, quarterSeconds + 2) << run.err;
}

TEST_F(CliTransfer, SendRefusesASectionFileThatIsNoRegularFileWithoutBlocking) {
    ASSERT_TRUE(MakeParentDirectories(DataFile(2)));
    // A FIFO stands in place of the section file. Opening a FIFO for reading waits for a writer,
    // so the tool has to check the file type before it reads.
    ASSERT_EQ(mkfifo(DataFile(2).c_str(), 0600), 0);
    const CliRun run = Cli({"send", "--section", "3"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("fehlt oder ist beschaedigt"), std::string::npos) << run.err;
}

TEST_F(CliTransfer, APortThatAnotherProcessHoldsIsRefusedNamingIt) {
    // The child holds the terminal through the descriptors it inherits.
    const pid_t terminalProgram = fork();
    if (terminalProgram == 0) {
        pause();
        _exit(0);
    }
    // The process name is read before the kill and the wait, while the child still exists to be
    // named.
    ASSERT_GT(terminalProgram, 0);
    const CliRun run = Cli({"receive"});
    const std::string name = ProcessName(terminalProgram);
    kill(terminalProgram, SIGKILL);
    waitpid(terminalProgram, nullptr, 0);
    EXPECT_EQ(run.status, 2);
    EXPECT_FALSE(name.empty());
    EXPECT_NE(
        run.err.find("is in use by " + name + " (process " + std::to_string(terminalProgram) + ")"),
        std::string::npos)
        << run.err;
}

// A FIFO planted as the port's lock file: refused at once, named, with the command to clear it.
TEST_F(CliTransfer, ALockFileThatIsNoLockIsNamedWithItsRemedy) {
    // The previous value is saved so it can be set back after the run. A variable that was unset
    // comes back set to an empty string.
    const char* previous = std::getenv("Q415V_LOCK_DIR");
    const std::string restore = previous != nullptr ? previous : "";
    setenv("Q415V_LOCK_DIR", m_dir.c_str(), 1);
    // The lock name is derived from the slave path, so the FIFO sits exactly where the tool looks
    // for the lock of this port.
    const std::string lock = (m_dir / PortLockName(m_terminal.SlavePath())).string();
    ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0);
    const CliRun run = Cli({"receive"});
    setenv("Q415V_LOCK_DIR", restore.c_str(), 1);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("the lock file " + lock + " is a FIFO, not a lock file"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("sudo rm " + lock), std::string::npos) << run.err;
}

TEST_F(CliTransfer, TheTimeoutTakesWholeSeconds) {
    // Negative, non-numeric, fractional, empty and overlarge values are all usage errors, and the
    // port must not be opened for any of them.
    for (const char* bad : {"-1", "x", "1.5", "", "99999999999"}) {
        const CliRun run = Cli({"receive", "--timeout", bad});
        EXPECT_EQ(run.status, cli::kExitUsage) << bad;
        EXPECT_FALSE(PortIsOpen()) << bad;
    }
}

} // namespace
} // namespace q415v
