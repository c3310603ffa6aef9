#pragma once

#include "platform/port_names.h"

#include <optional>
#include <string>
#include <vector>

namespace q415v {

// A device node as the system shows it: whether it is there, whether it is a character device
// (a serial port is), and the group that owns it.
struct DeviceNode {
    bool exists = false;
    bool characterDevice = false;
    unsigned groupId = 0;
    std::string groupName;
};

// A process that has a port in use, or (pid 0) a lock file in the way that cannot be cleared,
// and why.
struct PortUser {
    int pid = 0;
    std::string name;
    std::string lockPath;
    std::string lockProblem;
};

// What the system knows of a USB serial adapter; empty where it is no USB adapter or says
// nothing.
struct UsbAdapterInfo {
    std::string maker;
    std::string model;
};

// The system look-ups that explain why a port cannot be reached: device nodes, the user's
// groups (this login's and the group file's), running processes and the USB adapters. Tests
// put a fake system in its place.
class PortSystem {
public:
    virtual ~PortSystem() = default;
    // COM<number> (1 to 4) as the program resolves it.
    virtual PortChoice ComPort(int number) const = 0;
    // The serial ports the system lists.
    virtual std::vector<std::string> ListedPorts() const = 0;
    virtual DeviceNode Node(const std::string& path) const = 0;
    // True when this process may open the device for reading and writing.
    virtual bool MayOpen(const std::string& path) const = 0;
    // Another process that has the port in use, by the look-up the port's exclusive open makes.
    virtual std::optional<PortUser> Holder(const std::string& path) const = 0;
    virtual std::string UserName() const = 0;
    // True when this login session has the group (it took the groups at login).
    virtual bool SessionHasGroup(unsigned groupId) const = 0;
    // True when the group file (or the user's primary group) makes the user a member.
    virtual bool GroupListsUser(unsigned groupId) const = 0;
    // True when a process of this command name runs ("ModemManager").
    virtual bool ProcessRunning(const std::string& command) const = 0;
    virtual UsbAdapterInfo UsbAdapter(const std::string& path) const = 0;
    // True when the device is a terminal, as a serial port is (/dev/zero is not).
    virtual bool IsTerminal(const std::string& path) const = 0;
};

// The system this program runs on.
const PortSystem& SystemPorts();

} // namespace q415v
