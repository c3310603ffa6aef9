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

// Where the path of a COM port came from. A device counts as configured on a port whose path
// comes from the environment, the profile or a USB adapter: built-in ports are listed whether
// or not anything is attached (virtual machines have one), so they do not count.
enum class PortOrigin {
    environment, // $Q415V_COM<n>: a run-time override, e.g. a simulated device on a pty
    profile,     // key "COM<n>" in profile section "ports"
    usbAdapter,  // the n-th port that the system lists, a USB serial adapter
    system,      // the n-th port that the system lists, built in (may have nothing attached)
    fallback,    // /dev/ttyS<n-1>, which may not be a port at all
};

struct PortChoice {
    std::string path;
    PortOrigin origin = PortOrigin::fallback;
};

// COM<number> (1 to 4): $Q415V_COM<number> when set, else the profile's key "COM<number>" in
// section "ports" when set, else FallbackPortPath over the listed ports. An empty path for
// other numbers.
PortChoice ResolvePort(int number);

// The device path of ResolvePort(number).
std::string PortDevicePath(int number);

} // namespace q415v
