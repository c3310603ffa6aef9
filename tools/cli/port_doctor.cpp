/*
 * Diagnoses serial ports for a user in plain words. PortsToExamine turns a port argument, or
 * nothing, into labelled device paths, asking the PortSystem where each COM number points.
 * ExaminePorts walks them through ExaminePort, which runs its checks in a fixed order and stops at
 * the first obstacle with advice. Every finding goes to the given stream, and the result only
 * tells whether any port passed all checks.
 */
#include "tools/cli/port_doctor.h"

#include <algorithm>
#include <cctype>

namespace q415v::cli {
namespace {

// Maps where a COM port's path came from to the words shown after it; fallback and any value
// outside the enum give "default guess".
const char* OriginText(PortOrigin origin) {
    switch (origin) {
    case PortOrigin::environment:
        return "from $Q415V_COMn";
    case PortOrigin::profile:
        return "from your profile";
    case PortOrigin::usbAdapter:
        return "USB adapter";
    case PortOrigin::system:
        return "built-in port";
    case PortOrigin::fallback:
        break;
    }
    return "default guess";
}

// COM1 to COM4 in any case, else 0.
int ComNumber(const std::string& name) {
    if (name.size() != 4 || std::toupper(static_cast<unsigned char>(name[0])) != 'C' ||
        std::toupper(static_cast<unsigned char>(name[1])) != 'O' ||
        std::toupper(static_cast<unsigned char>(name[2])) != 'M' || name[3] < '1' ||
        name[3] > '4') {
        return 0;
    }
    // The digit becomes the number, so "com3" gives 3; "COM5" or "COM10" were already refused
    // above.
    return name[3] - '0';
}

DoctorPort ComPort(const PortSystem& system, int number) {
    const PortChoice choice = system.ComPort(number);
    return {"COM" + std::to_string(number), choice.path, OriginText(choice.origin)};
}

// The sample line names the port's own label when it is a COM port, else COM1, so a raw path such
// as /dev/ttyS9 gets the COM1 example.
void ExplainMissing(const DoctorPort& port, std::ostream& out) {
    out << "  The device does not exist. Plug in the cable or the USB adapter; if the device "
           "has another name,\n"
           "  name it in ~/.config/q415v/q415v.ini, section [ports], e.g. "
        << (port.label.rfind("COM", 0) == 0 ? port.label : "COM1") << "=/dev/ttyUSB0.\n";
}

void ExplainNoAccess(const PortSystem& system, const DeviceNode& node, std::ostream& out) {
    // A group without a name is shown by its numeric id.
    const std::string group =
        node.groupName.empty() ? std::to_string(node.groupId) : node.groupName;
    out << "  You may not open it: the device belongs to the group \"" << group << "\".\n";
    // Listed in the group's membership but missing from this session's groups means only a new
    // login is needed, so the usermod advice is skipped.
    if (system.GroupListsUser(node.groupId) && !system.SessionHasGroup(node.groupId)) {
        out << "  You are a member of \"" << group
            << "\" already, but this login started before you became one:\n"
               "  log out and log in again (a new login is needed).\n";
        return;
    }
    out << "  You are not a member of \"" << group << "\". Add yourself with\n"
        << "      sudo usermod -aG " << group << " " << system.UserName() << "\n"
        << "  then log out and log in again: the membership takes effect with a new login.\n";
}

// Writes the findings for one port; true when it can be used.
bool ExaminePort(const PortSystem& system, const DoctorPort& port, std::ostream& out) {
    out << port.label;
    if (port.label != port.path) {
        out << ": " << (port.path.empty() ? "(no device)" : port.path);
    }
    if (!port.origin.empty()) {
        out << " (" << port.origin << ")";
    }
    out << "\n";
    // An empty path is not looked up; a default-constructed DeviceNode is examined instead.
    const DeviceNode node = port.path.empty() ? DeviceNode{} : system.Node(port.path);
    if (!node.exists) {
        ExplainMissing(port, out);
        return false;
    }
    if (!node.characterDevice) {
        out << "  This is no serial device. Name the serial port's device file instead.\n";
        return false;
    }
    const UsbAdapterInfo usb = system.UsbAdapter(port.path);
    if (!usb.maker.empty() || !usb.model.empty()) {
        out << "  USB adapter: " << usb.maker << (usb.maker.empty() ? "" : " ") << usb.model
            << "\n";
    }
    if (!system.MayOpen(port.path)) {
        ExplainNoAccess(system, node, out);
        return false;
    }
    // A holder that comes with a lock path is reported as a lock-file problem; only a holder
    // without one counts as another open process below.
    if (const std::optional<PortUser> holder = system.Holder(port.path);
        holder && !holder->lockPath.empty()) {
        out << "  It is locked: the lock file " << holder->lockPath << " " << holder->lockProblem
            << ".\n  Remove it, then try again:  sudo rm " << holder->lockPath << "\n";
        return false;
    }
    if (const std::optional<PortUser> holder = system.Holder(port.path)) {
        out << "  Another program has it open: process " << holder->pid;
        if (!holder->name.empty()) {
            out << " (" << holder->name << ")";
        }
        out << ". Close that program, then try again.\n";
        return false;
    }
    // Checked last: a character device that passes every other check may still be no terminal.
    if (!system.IsTerminal(port.path)) {
        out << "  This device is no terminal, so no serial port (such as /dev/zero). Name the "
               "serial port's device file instead.\n";
        return false;
    }
    out << "  Usable: it exists, you may open it, and no other program holds it.\n";
    return true;
}

} // namespace

std::vector<DoctorPort> PortsToExamine(const PortSystem& system, const std::string& port) {
    if (!port.empty()) {
        const int number = ComNumber(port);
        // A COM name maps through the system's choice; any other text is taken as the device path
        // itself, with no origin.
        return {number != 0 ? ComPort(system, number) : DoctorPort{port, port, ""}};
    }
    std::vector<DoctorPort> ports;
    for (int number = 1; number <= 4; ++number) {
        ports.push_back(ComPort(system, number));
    }
    // Listed ports whose path already backs COM1 to COM4 are skipped, so each device is examined
    // once.
    for (const std::string& path : system.ListedPorts()) {
        const bool known = std::any_of(ports.begin(), ports.end(),
                                       [&path](const DoctorPort& p) { return p.path == path; });
        if (!known) {
            ports.push_back({path, path, ""});
        }
    }
    return ports;
}

bool ExaminePorts(const PortSystem& system, const std::vector<DoctorPort>& ports,
                  std::ostream& out) {
    bool usable = false;
    for (const DoctorPort& port : ports) {
        // ExaminePort comes first in the ||, so it still runs and writes for every port after one
        // has been found usable.
        usable = ExaminePort(system, port, out) || usable;
    }
    if (system.ProcessRunning("ModemManager")) {
        out << "ModemManager is running: it probes new USB serial adapters and can disturb the "
               "line.\n"
               "  Stop it while you use the device:  sudo systemctl stop ModemManager\n";
    }
    out << (usable ? "A usable port was found.\n" : "No usable port was found.\n");
    return usable;
}

} // namespace q415v::cli
