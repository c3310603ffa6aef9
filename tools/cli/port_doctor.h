#pragma once

#include "platform/port_system.h"

#include <ostream>
#include <string>
#include <vector>

namespace q415v::cli {

// A port the doctor looks at: how the user knows it ("COM1", or the device path) and its
// device path, with where that path came from when it stands for a COM port.
struct DoctorPort {
    std::string label;
    std::string path;
    std::string origin;
};

// The ports to look at: the one named by `port` (COM1 to COM4 or a device path), or, when it
// is empty, COM1 to COM4 and every other serial port the system lists.
std::vector<DoctorPort> PortsToExamine(const PortSystem& system, const std::string& port);

// Writes what stands between the user and each port, and what to do about it, in plain words;
// then whether ModemManager runs. True when at least one port can be used.
bool ExaminePorts(const PortSystem& system, const std::vector<DoctorPort>& ports,
                  std::ostream& out);

} // namespace q415v::cli
