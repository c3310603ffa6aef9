#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

namespace q415v {

// What keeps a serial port from use: a process that has it in use (its process id and, where
// the system tells it, its command name), or, with pid 0, a lock file that no live process
// holds but that cannot be cleared (lockPath, and lockProblem in words: "is a FIFO, not a
// lock file").
struct PortHolder {
    int pid = 0;
    std::string name;
    std::string lockPath;
    std::string lockProblem;
};

// The command name of a running process ("minicom"), or empty when the system does not say.
std::string ProcessName(int pid);

// Another process that has the character device `device` open, found through the open files
// that the system lists for each process. Processes whose files this user may not see are
// passed over, so an empty answer does not prove that nobody holds the device.
std::optional<PortHolder> OtherProcessHolding(dev_t device);

} // namespace q415v
