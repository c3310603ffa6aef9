#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

namespace q415v {

// A process that has a serial port in use: its process id and, where the system tells it,
// its command name.
struct PortHolder {
    int pid = 0;
    std::string name;
};

// The command name of a running process ("minicom"), or empty when the system does not say.
std::string ProcessName(int pid);

// Another process that has the character device `device` open, found through the open files
// that the system lists for each process. Processes whose files this user may not see are
// passed over, so an empty answer does not prove that nobody holds the device.
std::optional<PortHolder> OtherProcessHolding(dev_t device);

} // namespace q415v
