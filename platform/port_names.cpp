#include "platform/port_names.h"

#include "platform/profile.h"

#include <algorithm>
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
            if (x.size() != y.size()) {
                return x.size() < y.size();
            }
            if (x != y) {
                return x < y;
            }
        } else {
            if (a[i] != b[j]) {
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
            }
            ++i;
            ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

bool ValidNumber(int number) {
    return number >= 1 && number <= kPortCount;
}

} // namespace

std::vector<std::string> OrderSerialPorts(std::vector<ListedPort> ports) {
    std::sort(ports.begin(), ports.end(), [](const ListedPort& a, const ListedPort& b) {
        if (a.usb != b.usb) {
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

std::vector<std::string> ListSerialPorts() {
    sp_port** list = nullptr;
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
    return OrderSerialPorts(std::move(ports));
}

std::string FallbackPortPath(int number, const std::vector<std::string>& listedPorts) {
    if (!ValidNumber(number)) {
        return {};
    }
    const auto index = static_cast<std::size_t>(number - 1);
    if (index < listedPorts.size()) {
        return listedPorts[index];
    }
    return "/dev/ttyS" + std::to_string(number - 1);
}

std::string PortDevicePath(int number) {
    if (!ValidNumber(number)) {
        return {};
    }
    const std::string configured =
        ApplicationProfile().ReadString("ports", "COM" + std::to_string(number), "");
    return !configured.empty() ? configured : FallbackPortPath(number, ListSerialPorts());
}

} // namespace q415v
