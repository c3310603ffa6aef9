// The port doctor against a fake system: device nodes, group files, processes and adapters
// are whatever each case says.
#include "tools/cli/port_doctor.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

namespace q415v::cli {
namespace {

// The group id used as the owner of every port made by AddPort, and the id the tests put into
// sessionGroups or groupFile.
constexpr unsigned kDialout = 20;

// What the fake system answers for one path. The defaults describe a port that may be opened, is
// held by no one, and is a terminal.
struct FakeNode {
    DeviceNode node;
    bool mayOpen = true;
    std::optional<PortUser> holder;
    UsbAdapterInfo usb;
    bool terminal = true;
};

// Each PortSystem query is answered from the public maps and sets below, which every test fills in
// directly before examining.
class FakePortSystem final : public PortSystem {
public:
    // Without an entry, COM n falls back to /dev/ttyS(n-1): COM1 gives /dev/ttyS0 and COM2 gives
    // /dev/ttyS1, the "default guess" the first test expects.
    PortChoice ComPort(int number) const override {
        const auto found = com.find(number);
        return found != com.end()
                   ? found->second
                   : PortChoice{"/dev/ttyS" + std::to_string(number - 1), PortOrigin::fallback};
    }
    std::vector<std::string> ListedPorts() const override { return listed; }
    // Unknown paths yield a default-constructed DeviceNode instead of throwing, so a fallback port
    // never added with AddPort can still be reported.
    DeviceNode Node(const std::string& path) const override {
        const auto found = nodes.find(path);
        return found != nodes.end() ? found->second.node : DeviceNode{};
    }
    // This and the other at() lookups throw std::out_of_range for a path never added with AddPort,
    // so a doctor that asks them for such a path fails the test.
    bool MayOpen(const std::string& path) const override { return nodes.at(path).mayOpen; }
    std::optional<PortUser> Holder(const std::string& path) const override {
        return nodes.at(path).holder;
    }
    // A fixed name; it appears in the usermod command the doctor suggests.
    std::string UserName() const override { return "anna"; }
    // sessionGroups stands for the groups of the current login and groupFile for the group file. A
    // test that sets only groupFile models joining after the login.
    bool SessionHasGroup(unsigned group) const override { return sessionGroups.count(group); }
    bool GroupListsUser(unsigned group) const override { return groupFile.count(group); }
    bool ProcessRunning(const std::string& command) const override {
        return processes.count(command);
    }
    UsbAdapterInfo UsbAdapter(const std::string& path) const override { return nodes.at(path).usb; }
    bool IsTerminal(const std::string& path) const override { return nodes.at(path).terminal; }

    // A serial device node owned by root:dialout.
    FakeNode& AddPort(const std::string& path) {
        FakeNode& node = nodes[path];
        node.node = {true, true, kDialout, "dialout"};
        return node;
    }

    std::map<int, PortChoice> com;
    std::vector<std::string> listed;
    std::map<std::string, FakeNode> nodes;
    std::set<unsigned> sessionGroups;
    std::set<unsigned> groupFile;
    std::set<std::string> processes;
};

struct Examined {
    bool usable;
    std::string text;
};

// An empty port argument means the default choice; the tests show that it covers COM ports and
// listed ports. "com1" and "COM1" select COM1 alone.
Examined Examine(const FakePortSystem& system, const std::string& port = "") {
    std::ostringstream out;
    const bool usable = ExaminePorts(system, PortsToExamine(system, port), out);
    return {usable, out.str()};
}

// A plain substring test, so expectations may match any part of the report.
bool Says(const Examined& examined, const std::string& text) {
    return examined.text.find(text) != std::string::npos;
}

TEST(PortDoctor, AUsbAdapterThatMayBeOpenedIsUsableAndNamesItsMaker) {
    FakePortSystem system;
    system.com[1] = {"/dev/ttyUSB0", PortOrigin::usbAdapter};
    system.AddPort("/dev/ttyUSB0").usb = {"FTDI", "FT232R USB UART"};
    const Examined examined = Examine(system);
    EXPECT_TRUE(examined.usable);
    EXPECT_TRUE(Says(examined, "COM1: /dev/ttyUSB0 (USB adapter)\n"
                               "  USB adapter: FTDI FT232R USB UART\n"
                               "  Usable"))
        << examined.text;
    // COM2 has no entry in com or nodes, so it reaches the fallback path with a default node.
    EXPECT_TRUE(Says(examined, "COM2: /dev/ttyS1 (default guess)\n"
                               "  The device does not exist."))
        << examined.text;
    EXPECT_TRUE(Says(examined, "A usable port was found.")) << examined.text;
}

TEST(PortDoctor, WithoutTheOwningGroupItSaysHowToJoinAndThatANewLoginIsNeeded) {
    FakePortSystem system;
    // Neither sessionGroups nor groupFile holds dialout, so the doctor has to suggest joining the
    // group.
    system.AddPort("/dev/ttyS0").mayOpen = false;
    const Examined examined = Examine(system, "com1");
    EXPECT_FALSE(examined.usable);
    EXPECT_TRUE(Says(examined, "belongs to the group \"dialout\"")) << examined.text;
    EXPECT_TRUE(Says(examined, "sudo usermod -aG dialout anna")) << examined.text;
    EXPECT_TRUE(Says(examined, "new login")) << examined.text;
    EXPECT_TRUE(Says(examined, "No usable port was found.")) << examined.text;
    EXPECT_FALSE(Says(examined, "COM2")) << examined.text;
}

TEST(PortDoctor, AMembershipFromAfterTheLoginOnlyNeedsANewLogin) {
    FakePortSystem system;
    system.AddPort("/dev/ttyS0").mayOpen = false;
    // The group file lists the user but the session does not, so only a new login is needed.
    system.groupFile = {kDialout};
    const Examined examined = Examine(system, "COM1");
    EXPECT_TRUE(Says(examined, "member of \"dialout\" already")) << examined.text;
    EXPECT_FALSE(Says(examined, "usermod")) << examined.text;
}

TEST(PortDoctor, APortHeldByAnotherProgramNamesTheProgram) {
    FakePortSystem system;
    // A holder with a process id and command name but empty lock fields: the port is open in
    // another program.
    system.AddPort("/dev/ttyUSB1").holder = PortUser{4242, "minicom", "", ""};
    const Examined examined = Examine(system, "/dev/ttyUSB1");
    EXPECT_FALSE(examined.usable);
    EXPECT_TRUE(Says(examined, "/dev/ttyUSB1\n  Another program has it open: process 4242 "
                               "(minicom). Close that program"))
        << examined.text;
}

// A lock file that nothing can take over keeps every program off the port: the doctor names it
// and the command that clears it.
TEST(PortDoctor, ALockInTheWayIsNamedWithTheCommandThatClearsIt) {
    FakePortSystem system;
    // Process id 0 and an empty command, with a lock path and reason: the holder is the lock file
    // itself, not a process.
    system.AddPort("/dev/ttyUSB1").holder =
        PortUser{0, "", "/var/lock/LCK..ttyUSB1", "is a FIFO, not a lock file"};
    const Examined examined = Examine(system, "/dev/ttyUSB1");
    EXPECT_FALSE(examined.usable);
    EXPECT_TRUE(Says(examined, "the lock file /var/lock/LCK..ttyUSB1 is a FIFO, not a lock file"))
        << examined.text;
    EXPECT_TRUE(Says(examined, "sudo rm /var/lock/LCK..ttyUSB1")) << examined.text;
}

TEST(PortDoctor, ADeviceThatIsNoTerminalIsNoPort) {
    FakePortSystem system;
    system.AddPort("/dev/zero").terminal = false;
    const Examined examined = Examine(system, "/dev/zero");
    EXPECT_FALSE(examined.usable);
    EXPECT_TRUE(Says(examined, "no terminal")) << examined.text;
}

TEST(PortDoctor, AFileThatIsNoDeviceIsNoPort) {
    FakePortSystem system;
    // The node exists but is no character device.
    system.AddPort("/home/anna/port").node.characterDevice = false;
    const Examined examined = Examine(system, "/home/anna/port");
    EXPECT_FALSE(examined.usable);
    EXPECT_TRUE(Says(examined, "no serial device")) << examined.text;
}

TEST(PortDoctor, ListedPortsBeyondTheComPortsAndModemManagerAreReported) {
    FakePortSystem system;
    system.com[1] = {"/dev/ttyUSB0", PortOrigin::usbAdapter};
    system.listed = {"/dev/ttyUSB0", "/dev/ttyACM0"};
    // COM1 is held by ModemManager, yet the overall result is usable because /dev/ttyACM0 may be
    // opened.
    system.AddPort("/dev/ttyUSB0").holder = PortUser{77, "ModemManager", "", ""};
    system.AddPort("/dev/ttyACM0");
    system.processes = {"ModemManager"};
    const Examined examined = Examine(system);
    EXPECT_TRUE(examined.usable);
    // A listed port is headed by its bare path on its own line; COM1's heading starts with "COM1:
    // ", so this text would only appear if /dev/ttyUSB0 were examined a second time.
    EXPECT_FALSE(Says(examined, "\n/dev/ttyUSB0\n"))
        << "a listed port that is COM1 is not examined twice:\n"
        << examined.text;
    EXPECT_TRUE(Says(examined, "/dev/ttyACM0\n  Usable")) << examined.text;
    EXPECT_TRUE(Says(examined, "ModemManager is running")) << examined.text;
    EXPECT_TRUE(Says(examined, "sudo systemctl stop ModemManager")) << examined.text;
}

} // namespace
} // namespace q415v::cli
