/*
 * Implements the ports command, which resolves COM1 to COM4 through ResolvePort and prints each
 * port's device file with a readable name for where it came from. The exit status tells whether
 * any port has a configured device: one from the environment, the profile or a USB adapter.
 */
#include "platform/port_names.h"
#include "tools/cli/commands.h"

namespace q415v::cli {
namespace {

// PortOrigin::fallback, and any value the switch does not list, fall through to the "default"
// label.
const char* OriginName(PortOrigin origin) {
    switch (origin) {
    case PortOrigin::environment:
        return "environment";
    case PortOrigin::profile:
        return "profile";
    case PortOrigin::usbAdapter:
        return "USB adapter";
    case PortOrigin::system:
        return "built-in";
    case PortOrigin::fallback:
        break;
    }
    return "default";
}

// All four ports are printed, whatever their origin. The flag only records whether any of them
// counts as configured. For example, COM2 from the profile and the rest from fallback gives exit
// 0, while four built-in ports give 1.
int RunPorts(std::ostream& out, std::ostream& /*err*/) {
    bool configured = false;
    for (int number = 1; number <= 4; ++number) {
        const PortChoice port = ResolvePort(number);
        out << "COM" << number << " " << port.path << " (" << OriginName(port.origin) << ")\n";
        configured = configured || port.origin == PortOrigin::environment ||
                     port.origin == PortOrigin::profile || port.origin == PortOrigin::usbAdapter;
    }
    return configured ? kExitOk : kExitFailed;
}

// The command takes no options or arguments.
Runner DefinePorts(CLI::App& /*command*/) {
    return RunPorts;
}

} // namespace

const Command kPortsCommand = {
    "ports",
    "show which device file stands for COM1 to COM4",
    "Prints one line per COM port: its device file and where that came from:\n"
    "  environment  $Q415V_COM<n> (a run-time override, e.g. a simulated device)\n"
    "  profile      key COM<n> in section [ports] of the user profile\n"
    "  USB adapter  the n-th serial port the system lists (USB adapters first)\n"
    "  built-in     the same, a built-in port (listed whether or not a device is attached)\n"
    "  default      /dev/ttyS<n-1>, a guess that need not be a port at all\n"
    "\n"
    "A device counts as configured on a port from the environment, the profile or a USB\n"
    "adapter. The exit status is 0 when a device is configured and 1 when none is.\n",
    DefinePorts,
};

} // namespace q415v::cli
