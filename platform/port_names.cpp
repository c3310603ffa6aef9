/*
 * Maps COM1 to COM4 onto device paths. ResolvePort tries an environment override, then the
 * profile's "ports" section, then the system's port list from libserialport. OrderSerialPorts
 * sorts that list with USB adapters first and names in natural order, and FallbackPortPath picks
 * the number-th entry or a /dev/ttyS path. The origin that ResolvePort returns tells a listed USB
 * adapter apart from a built-in port or a guessed path.
 */
#include "platform/port_names.h"

#include "platform/profile.h"

#include <algorithm>
#include <cstdlib>
#include <libserialport.h>
#include <string_view>

namespace q415v {
namespace {

constexpr int kPortCount = 4;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The run of digits starting at pos, without leading zeros; pos moves past the run.
std::string_view DigitRun(std::string_view text, std::size_t& pos) {
    const std::size_t begin = pos;
    while (pos < text.size() && IsDigit(text[pos])) {
        ++pos;
    }
    std::string_view run = text.substr(begin, pos - begin);
    // Stripping zeros lets "07" and "7" compare as equal runs; a run of only zeros keeps one "0".
    while (run.size() > 1 && run.front() == '0') {
        run.remove_prefix(1);
    }
    return run;
}

// Names as people read them: runs of digits compare by value.
bool NaturalLess(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const std::string_view x = DigitRun(a, i);
            const std::string_view y = DigitRun(b, j);
            // With the zeros gone, the longer run is the larger number, so "2" sorts before "10"
            // without converting and no run length can overflow; runs of equal length compare
            // digit by digit.
            if (x.size() != y.size()) {
                return x.size() < y.size();
            }
            if (x != y) {
                return x < y;
            }
        } else {
            if (a[i] != b[j]) {
                // Other characters compare as unsigned bytes, so bytes above 127 sort after ASCII.
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
            }
            ++i;
            ++j;
        }
    }
    // One name ran out: the one with less left over sorts first, so "ttyS" precedes "ttyS0"; names
    // that differ only in leading zeros are neither less than the other.
    return a.size() - i < b.size() - j;
}

bool ValidNumber(int number) {
    return number >= 1 && number <= kPortCount;
}

} // namespace

std::vector<std::string> OrderSerialPorts(std::vector<ListedPort> ports) {
    std::sort(ports.begin(), ports.end(), [](const ListedPort& a, const ListedPort& b) {
        if (a.usb != b.usb) {
            // When the transports differ, a is less exactly when it is the USB one.
            return a.usb;
        }
        return NaturalLess(a.path, b.path);
    });
    std::vector<std::string> paths;
    paths.reserve(ports.size());
    for (ListedPort& port : ports) {
        paths.push_back(std::move(port.path));
    }
    return paths;
}

namespace {

std::vector<ListedPort> SystemPorts() {
    sp_port** list = nullptr;
    // A failed listing gives no ports, so callers fall back to /dev/ttyS paths.
    if (sp_list_ports(&list) != SP_OK) {
        return {};
    }
    std::vector<ListedPort> ports;
    for (sp_port** port = list; *port != nullptr; ++port) {
        const char* name = sp_get_port_name(*port);
        if (name != nullptr) {
            ports.push_back({name, sp_get_port_transport(*port) == SP_TRANSPORT_USB});
        }
    }
    sp_free_port_list(list);
    return ports;
}

} // namespace

std::vector<std::string> ListSerialPorts() {
    return OrderSerialPorts(SystemPorts());
}

std::string FallbackPortPath(int number, const std::vector<std::string>& listedPorts) {
    if (!ValidNumber(number)) {
        return {};
    }
    const auto index = static_cast<std::size_t>(number - 1);
    if (index < listedPorts.size()) {
        return listedPorts[index];
    }
    // Past the listed ports, COM3 with two ports listed becomes "/dev/ttyS2".
    return "/dev/ttyS" + std::to_string(number - 1);
}

PortChoice ResolvePort(int number) {
    if (!ValidNumber(number)) {
        return {};
    }
    const std::string name = "COM" + std::to_string(number);
    const char* override = std::getenv(("Q415V_" + name).c_str());
    // An empty variable counts as unset.
    if (override != nullptr && *override != '\0') {
        return {override, PortOrigin::environment};
    }
    std::string configured = ApplicationProfile().ReadString("ports", name, "");
    if (!configured.empty()) {
        return {std::move(configured), PortOrigin::profile};
    }
    std::vector<ListedPort> system = SystemPorts();
    // USB adapters come first in the order of the COM numbers.
    const auto usbCount = static_cast<std::size_t>(std::count_if(
        system.begin(), system.end(), [](const ListedPort& port) { return port.usb; }));
    const std::vector<std::string> listed = OrderSerialPorts(std::move(system));
    const auto index = static_cast<std::size_t>(number - 1);
    PortOrigin origin = PortOrigin::fallback;
    // Example: two USB adapters and one built-in port make COM1 and COM2 usbAdapter, COM3 system,
    // and COM4 fallback at /dev/ttyS3.
    if (index < usbCount) {
        origin = PortOrigin::usbAdapter;
    } else if (index < listed.size()) {
        origin = PortOrigin::system;
    }
    return {FallbackPortPath(number, listed), origin};
}

std::string PortDevicePath(int number) {
    return ResolvePort(number).path;
}

} // namespace q415v
