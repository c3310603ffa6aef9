/*
 * Adds the doctor subcommand: an optional --port narrows the check, and the runner examines the
 * ports that PortsToExamine picks from the system's list, printing its findings to out. The exit
 * status is kExitOk when ExaminePorts returns true and kExitFailed otherwise; err is not used.
 */
#include "tools/cli/commands.h"
#include "tools/cli/port_doctor.h"

#include <CLI/CLI.hpp>
#include <memory>

namespace q415v::cli {
namespace {

Runner DefineDoctor(CLI::App& command) {
    // Stays empty when --port is not given; shared so the runner sees the parsed value.
    auto port = std::make_shared<std::string>();
    command.add_option("--port", *port, "look only at this port: COM1 to COM4 or a device path");
    return [port](std::ostream& out, std::ostream& /*err*/) {
        const PortSystem& system = SystemPorts();
        return ExaminePorts(system, PortsToExamine(system, *port), out) ? kExitOk : kExitFailed;
    };
}

} // namespace

const Command kDoctorCommand = {
    "doctor",
    "explain why the device may not be reachable, and what to do",
    "Looks at COM1 to COM4 and every serial port the system lists (or only at --port): whether\n"
    "the device exists, whether you may open it (and if not, which group you need and how to\n"
    "join it), whether another program holds it, and the USB adapter's maker and model where\n"
    "the system knows them; then whether ModemManager runs, which probes new USB serial\n"
    "adapters and can disturb the line. The exit status is 0 when a usable port was found and\n"
    "1 when none was.\n",
    DefineDoctor,
};

} // namespace q415v::cli
