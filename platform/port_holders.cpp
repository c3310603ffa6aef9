#include "platform/port_holders.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace q415v {
namespace {

// A process id as /proc names its folder, or 0 for any other entry.
int ParsePid(std::string_view name) {
    int pid = 0;
    for (const char c : name) {
        if (c < '0' || c > '9' || pid > 100000000) {
            return 0;
        }
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

// The path of an entry in the /proc folder of a process: "/proc/<pid>/<leaf>".
std::string ProcPath(int pid, const char* leaf) {
    return "/proc/" + std::to_string(pid) + "/" + leaf;
}

// Closes a directory stream when it goes out of scope.
struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

bool HasDeviceOpen(int pid, dev_t device) {
    const DirHandle dir(opendir(ProcPath(pid, "fd").c_str()));
    if (!dir) {
        return false;
    }
    while (const dirent* entry = readdir(dir.get())) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        // Following the descriptor's link reaches the open file itself.
        struct stat st {};
        if (fstatat(dirfd(dir.get()), entry->d_name, &st, 0) == 0) {
            if (S_ISCHR(st.st_mode) && st.st_rdev == device) {
                return true;
            }
        } else if (errno == EACCES || errno == EPERM) {
            return false; // the right to look is per process: its other descriptors are closed too
        }
    }
    return false;
}

// A process with no program behind it (a kernel thread, or one that has ended) has no open
// files. Asking for that link is one call; listing the descriptors of a process is five.
bool RunsAProgram(int pid) {
    char target[1];
    return readlink(ProcPath(pid, "exe").c_str(), target, sizeof target) >= 0;
}

} // namespace

std::string ProcessName(int pid) {
    std::ifstream comm(ProcPath(pid, "comm"));
    std::string name;
    std::getline(comm, name);
    return name;
}

std::optional<PortHolder> OtherProcessHolding(dev_t device) {
    const DirHandle proc(opendir("/proc"));
    if (!proc) {
        return std::nullopt;
    }
    const int self = getpid();
    while (const dirent* entry = readdir(proc.get())) {
        const int pid = ParsePid(entry->d_name);
        if (pid != 0 && pid != self && RunsAProgram(pid) && HasDeviceOpen(pid, device)) {
            return PortHolder{pid, ProcessName(pid), "", ""};
        }
    }
    return std::nullopt;
}

} // namespace q415v
