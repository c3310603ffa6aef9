/*
 * Tests the serial port layer on a pseudo-terminal pair: the port functions act on one
 * process-wide port opened by path, and the tests drive the other end through the pair's master
 * side. They cover reopening and closing, raw transfer of all 256 byte values, the line settings
 * an open applies, refusal while another process holds the terminal, hang-ups and grouped waits.
 * Waits are timed by unsigned differences of GetTickCount values.
 */
#include "platform/serial_port.h"
#include "platform/ticks.h"
#include "tests/platform/forked_probe.h"
#include "tests/support/pty_pair.h"

#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace q415v {
namespace {

// A bound on waiting for bytes to cross the pseudo-terminal, so a fault fails instead of hangs.
constexpr std::uint32_t kArrivalBoundMs = 5000;

// Returns the 256 byte values in ascending order, NUL included.
std::string AllByteValues() {
    std::string bytes;
    for (int value = 0; value < 256; ++value) {
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

// Each test needs an open pair; TearDown closes the shared port so no test leaves it open for the
// next.
class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_pty.IsOpen()); }
    void TearDown() override { ClosePort(); }

    bool OpenTestPort() { return OpenPortPath(m_pty.SlavePath().c_str()); }

    // Waits until the port holds count bytes.
    bool WaitForBytes(int count) {
        // Polls in 10 ms waits until the count is reached or the bound passes; the unsigned
        // difference stays right across a counter wrap. Only the exact count succeeds, so stray
        // extra bytes fail too.
        const std::uint32_t start = GetTickCount();
        while (BytesWaiting() < count && GetTickCount() - start < kArrivalBoundMs) {
            WaitForInput(10);
            // WaitTicks(0) still lets the counter advance, so the loop cannot spin on an input
            // wait that returns at once.
            WaitTicks(0);
        }
        return BytesWaiting() == count;
    }

    test::PtyPair m_pty;
};

TEST_F(SerialPortTest, ReopeningEmptiesTheInputQueue) {
    ASSERT_TRUE(OpenTestPort());
    ASSERT_TRUE(m_pty.WriteToMaster("abc"));
    ASSERT_TRUE(WaitForBytes(3));

    // Opening the already open port starts afresh: the three queued bytes are discarded.
    ASSERT_TRUE(OpenTestPort());
    EXPECT_TRUE(PortIsOpen());
    EXPECT_EQ(BytesWaiting(), 0);
    // With nothing waiting ReadByte gives 0, so BytesWaiting must be checked first.
    EXPECT_EQ(ReadByte(), 0);

    ASSERT_TRUE(m_pty.WriteToMaster("z"));
    ASSERT_TRUE(WaitForBytes(1));
    EXPECT_EQ(ReadByte(), 'z');
}

TEST_F(SerialPortTest, ClosedPortReadsNothingAndWritesStillPause) {
    ASSERT_TRUE(OpenTestPort());
    ClosePort();
    ClosePort();
    EXPECT_FALSE(PortIsOpen());
    EXPECT_EQ(PortDescriptor(), -1);
    EXPECT_EQ(BytesWaiting(), 0);
    EXPECT_EQ(ReadByte(), 0);
    // Returns at once when closed; a port that waited shows as the whole wait.
    const std::uint32_t waitStart = GetTickCount();
    WaitForInput(3000);
    EXPECT_LT(GetTickCount() - waitStart, 1000u);

    const std::uint32_t start = GetTickCount();
    // Even on a closed port a write takes more than a millisecond, keeping the line's pacing.
    WriteByte(0x41);
    EXPECT_GT(GetTickCount() - start, 1u);
}

TEST_F(SerialPortTest, ZeroAndEveryOtherByteTravelBothWays) {
    ASSERT_TRUE(OpenTestPort());

    // A one-character string is needed, since a "\0" literal would convert to an empty string.
    ASSERT_TRUE(m_pty.WriteToMaster(std::string(1, '\0')));
    ASSERT_TRUE(WaitForBytes(1));
    EXPECT_EQ(ReadByte(), 0x00);
    // A received NUL also reads as 0, so only BytesWaiting tells it from an empty queue.
    EXPECT_EQ(BytesWaiting(), 0);

    const std::string all = AllByteValues();
    ASSERT_TRUE(m_pty.WriteToMaster(all));
    ASSERT_TRUE(WaitForBytes(256));
    std::string received;
    while (BytesWaiting() > 0) {
        received.push_back(static_cast<char>(ReadByte()));
    }
    EXPECT_EQ(received, all);

    for (char byte : all) {
        // Going through unsigned char keeps the values 128 to 255 from arriving negative.
        WriteByte(static_cast<unsigned char>(byte));
    }
    EXPECT_EQ(m_pty.ReadFromMaster(all.size(), kArrivalBoundMs), all);
}

TEST_F(SerialPortTest, ReadByteWithNothingWaitingReturnsZeroAtOnce) {
    ASSERT_TRUE(OpenTestPort());
    EXPECT_EQ(BytesWaiting(), 0);
    EXPECT_EQ(ReadByte(), 0);
    // The descriptor is non-blocking, which is how ReadByte returns at once.
    EXPECT_NE(fcntl(PortDescriptor(), F_GETFL) & O_NONBLOCK, 0);
}

TEST_F(SerialPortTest, OpeningAppliesTheLineSettings) {
    // Start from a cooked, differently set line, as another program may have left it.
    termios before{};
    ASSERT_EQ(tcgetattr(m_pty.Slave(), &before), 0);
    cfsetispeed(&before, B9600);
    cfsetospeed(&before, B9600);
    // Seven data bits with parity and hardware flow control, plus software flow control, CR
    // translation, canonical input, echo, signals and output processing: the open must undo all of
    // these.
    before.c_cflag = (before.c_cflag & ~(CSIZE | CSTOPB)) | CS7 | PARENB | CRTSCTS;
    before.c_iflag |= IXON | IXOFF | ICRNL;
    before.c_lflag |= ICANON | ECHO | ISIG;
    before.c_oflag |= OPOST;
    ASSERT_EQ(tcsetattr(m_pty.Slave(), TCSANOW, &before), 0);

    ASSERT_TRUE(OpenTestPort());
    termios line{};
    ASSERT_EQ(tcgetattr(m_pty.Slave(), &line), 0);
    // The open must set 4800 baud both ways, eight data bits, two stop bits, no parity and no flow
    // control, raw input and output, an enabled receiver and ignored modem control lines.
    EXPECT_EQ(cfgetispeed(&line), B4800);
    EXPECT_EQ(cfgetospeed(&line), B4800);
    EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_NE(line.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(line.c_cflag & PARENB, 0u);
    EXPECT_EQ(line.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(line.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
    EXPECT_EQ(line.c_iflag & (IXON | IXOFF | ICRNL), 0u);
    EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(line.c_oflag & OPOST, 0u);
}

TEST_F(SerialPortTest, AnotherProcessCannotOpenThePortWhileItIsOpen) {
    const std::string path = m_pty.SlavePath();
    // Neither process may find the terminal held by the pair itself.
    m_pty.ReleaseSlave();
    // Each Ask has the probe open and close the port by path in another process and report whether
    // the open worked.
    test::ForkedProbe otherProgram([path] {
        const bool opened = OpenPortPath(path.c_str());
        ClosePort();
        return opened;
    });
    EXPECT_TRUE(otherProgram.Ask());

    ASSERT_TRUE(OpenTestPort());
    // While this process holds the port the other is refused, yet this side still reads.
    EXPECT_FALSE(otherProgram.Ask());
    ASSERT_TRUE(m_pty.WriteToMaster("k"));
    ASSERT_TRUE(WaitForBytes(1));
    EXPECT_EQ(ReadByte(), 'k');

    ClosePort();
    EXPECT_TRUE(otherProgram.Ask());
}

// A terminal program that had the port open first keeps it, root or not: the open is refused
// and names that program.
TEST_F(SerialPortTest, APortThatAnotherProcessHoldsIsRefusedAndItsHolderNamed) {
    const std::string path = m_pty.SlavePath();
    m_pty.ReleaseSlave();
    {
        test::ForkedProbe terminalProgram([path] {
            // The descriptor lives in a static and is never closed, so that process keeps holding
            // the terminal after Ask returns.
            static int held = -1;
            held = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
            return held >= 0;
        });
        ASSERT_TRUE(terminalProgram.Ask());
        PortHolder holder;
        EXPECT_FALSE(OpenPortPath(path.c_str(), &holder));
        EXPECT_FALSE(PortIsOpen());
        EXPECT_EQ(holder.pid, terminalProgram.Pid());
        EXPECT_EQ(holder.name, ProcessName(terminalProgram.Pid()));
        EXPECT_FALSE(holder.name.empty());
    }
    // A successful open clears the stale holder and reports pid 0; the holding process ended with
    // the probe's scope above.
    PortHolder holder{1, "stale", "", ""};
    EXPECT_TRUE(OpenPortPath(path.c_str(), &holder));
    EXPECT_EQ(holder.pid, 0);
}

// A pulled cable: the port reads as lost, and no wait sleeps on it or spins on it.
TEST_F(SerialPortTest, AHangUpLosesThePortAndEndsEveryWaitAtOnce) {
    ASSERT_TRUE(OpenTestPort());
    EXPECT_FALSE(PortLost());
    m_pty.HangUp();
    // After the hang-up, both kinds of wait and 300 writes together must finish well inside the
    // bound.
    const std::uint32_t start = GetTickCount();
    WaitForInput(static_cast<int>(kArrivalBoundMs));
    // The second argument is the size of the byte group waited for, here four.
    WaitForInput(static_cast<int>(kArrivalBoundMs), 4);
    for (int i = 0; i < 300; ++i) {
        WriteByte(0x5C); // no stall on a line that takes nothing
    }
    EXPECT_LT(GetTickCount() - start, 1500u);
    EXPECT_TRUE(PortLost());
    EXPECT_EQ(BytesWaiting(), 0);
    EXPECT_EQ(ReadByte(), 0);
    ClosePort();
    // Closing clears the lost state.
    EXPECT_FALSE(PortLost());
}

// A wait for a group of bytes sleeps until the whole group is in, not until the first byte.
TEST_F(SerialPortTest, AWaitForAGroupEndsWhenTheGroupIsComplete) {
    ASSERT_TRUE(OpenTestPort());
    ASSERT_TRUE(m_pty.WriteToMaster("ab"));
    ASSERT_TRUE(WaitForBytes(2));
    const std::uint32_t start = GetTickCount();
    // Two of four bytes are waiting, so this wait runs its full 150 ms instead of ending on the
    // bytes already there.
    WaitForInput(150, 4);
    EXPECT_GE(GetTickCount() - start, 150u);
    EXPECT_EQ(BytesWaiting(), 2);

    // The last two bytes come 50 ms later from another thread; the wait must end once all four are
    // in.
    std::thread line([this] {
        WaitTicks(50);
        m_pty.WriteToMaster("cd");
    });
    WaitForInput(static_cast<int>(kArrivalBoundMs), 4);
    line.join();
    EXPECT_EQ(BytesWaiting(), 4);
    EXPECT_FALSE(PortLost());
}

TEST_F(SerialPortTest, FailedOpenLeavesThePortClosed) {
    char file[] = "/tmp/q415v_serial_test.XXXXXX";
    const int fd = mkstemp(file);
    ASSERT_GE(fd, 0);
    close(fd);
    // A missing path, a regular file, a directory, an empty string and null must each fail.
    const char* const notPorts[] = {"/nonexistent/ttyX", file, "/tmp", "", nullptr};
    for (const char* path : notPorts) {
        // The real port is opened first each time, so a failed open is shown to close a port that
        // was open.
        ASSERT_TRUE(OpenTestPort());
        EXPECT_FALSE(OpenPortPath(path)) << (path ? path : "(null)");
        EXPECT_FALSE(PortIsOpen());
    }
    std::remove(file);
}

// WaitTicks(ms) returns only once strictly more than ms ticks have passed, even for 0.
TEST(WaitTicksTest, ReturnsOnlyAfterTheCounterPassedTheInterval) {
    for (unsigned int ms : {0u, 1u, 2u, 7u}) {
        const std::uint32_t start = GetTickCount();
        WaitTicks(ms);
        EXPECT_GT(GetTickCount() - start, ms);
    }
}

} // namespace
} // namespace q415v
