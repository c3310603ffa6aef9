#pragma once

#include <string>
#include <vector>

namespace q415v {

// Which device file stands for COM1 to COM4 on this system.

struct ListedPort {
    std::string path;
    bool usb = false;
};

// The order in which listed ports stand for COM1, COM2, ...: USB adapters first, then the
// rest, each group by name with numbers compared by value (ttyS2 before ttyS10).
std::vector<std::string> OrderSerialPorts(std::vector<ListedPort> ports);

// The serial ports the system reports, in the order of OrderSerialPorts.
std::vector<std::string> ListSerialPorts();

// COM<number> without the profile: the number-th of listedPorts, else /dev/ttyS<number-1>.
// Empty for numbers outside 1 to 4.
std::string FallbackPortPath(int number, const std::vector<std::string>& listedPorts);

// The device path of COM<number> (1 to 4): the profile's key "COM<number>" in section
// "ports" when it is set, else FallbackPortPath over the listed ports. Empty for other numbers.
std::string PortDevicePath(int number);

} // namespace q415v
