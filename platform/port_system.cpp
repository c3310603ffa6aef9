/*
 * Answers the PortSystem questions from the running system: stat and access for device nodes, the
 * passwd and group databases and getgroups for membership, /proc for processes, and libserialport
 * for adapter details. SystemPorts hands out one function-local static instance, made on first
 * call. The class keeps no state, so each call reads the system afresh.
 */
#include "platform/port_system.h"

#include "platform/port_holders.h"
#include "platform/serial_port.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <libserialport.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace q415v {
namespace {

std::string GroupName(gid_t gid) {
    const group* entry = getgrgid(gid);
    // An unknown group id gives an empty name.
    return entry != nullptr && entry->gr_name != nullptr ? entry->gr_name : "";
}

std::string Resolved(const std::string& path) {
    char resolved[PATH_MAX];
    // A path that realpath cannot resolve, such as a missing one, is returned as given.
    return realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

std::string Text(const char* text) {
    return text != nullptr ? text : "";
}

class SystemPortSystem final : public PortSystem {
public:
    PortChoice ComPort(int number) const override { return ResolvePort(number); }

    std::vector<std::string> ListedPorts() const override { return ListSerialPorts(); }

    DeviceNode Node(const std::string& path) const override {
        struct stat st {};
        // stat follows links, so a link to a port reports the port itself; any failure reads as a
        // node that is not there.
        if (stat(path.c_str(), &st) != 0) {
            return {};
        }
        return {true, S_ISCHR(st.st_mode), st.st_gid, GroupName(st.st_gid)};
    }

    bool MayOpen(const std::string& path) const override {
        return access(path.c_str(), R_OK | W_OK) == 0;
    }

    std::optional<PortUser> Holder(const std::string& path) const override {
        // The PortHolder found for the port is carried over field by field into the PortUser this
        // interface returns.
        if (const std::optional<PortHolder> holder = PortHeldBy(path.c_str())) {
            return PortUser{holder->pid, holder->name, holder->lockPath, holder->lockProblem};
        }
        return std::nullopt;
    }

    std::string UserName() const override {
        const passwd* user = getpwuid(getuid());
        if (user != nullptr && user->pw_name != nullptr) {
            return user->pw_name;
        }
        // Without a passwd entry, the USER variable names the user, or nothing when it is unset.
        return Text(std::getenv("USER"));
    }

    bool SessionHasGroup(unsigned groupId) const override {
        // The effective group is tested first, because the supplementary list need not contain it.
        if (getegid() == groupId) {
            return true;
        }
        // getgroups with size 0 reports the count; a failure (-1) in either call is clamped to an
        // empty list.
        std::vector<gid_t> groups(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)));
        const int count = getgroups(static_cast<int>(groups.size()), groups.data());
        groups.resize(static_cast<std::size_t>(std::max(count, 0)));
        return std::find(groups.begin(), groups.end(), groupId) != groups.end();
    }

    bool GroupListsUser(unsigned groupId) const override {
        const passwd* user = getpwuid(getuid());
        if (user == nullptr) {
            return false;
        }
        // The primary group from passwd makes the user a member even without any group-file entry.
        if (user->pw_gid == groupId) {
            return true;
        }
        const std::string name = Text(user->pw_name);
        const group* entry = getgrgid(groupId);
        for (char** member = entry != nullptr ? entry->gr_mem : nullptr;
             member != nullptr && *member != nullptr; ++member) {
            if (name == *member) {
                return true;
            }
        }
        return false;
    }

    bool ProcessRunning(const std::string& command) const override {
        std::error_code error;
        // If /proc cannot be read, the loop runs no times and the answer is false; only all-digit
        // entries are taken as process ids.
        for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
            const std::string name = entry.path().filename().string();
            if (std::all_of(name.begin(), name.end(),
                            [](char c) { return c >= '0' && c <= '9'; }) &&
                ProcessName(std::atoi(name.c_str())) == command) {
                return true;
            }
        }
        return false;
    }

    UsbAdapterInfo UsbAdapter(const std::string& path) const override {
        sp_port* port = nullptr;
        // Looking up the resolved path lets a link to the device reach the port's own entry.
        if (sp_get_port_by_name(Resolved(path).c_str(), &port) != SP_OK) {
            return {};
        }
        UsbAdapterInfo info;
        if (sp_get_port_transport(port) == SP_TRANSPORT_USB) {
            // Ports of other transports leave both fields empty.
            info = {Text(sp_get_port_usb_manufacturer(port)), Text(sp_get_port_usb_product(port))};
        }
        sp_free_port(port);
        return info;
    }

    bool IsTerminal(const std::string& path) const override {
        // Non-blocking: a port without carrier must not hold the look-up.
        const int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        const bool terminal = isatty(fd) == 1;
        close(fd);
        return terminal;
    }
};

} // namespace

const PortSystem& SystemPorts() {
    static const SystemPortSystem system;
    return system;
}

} // namespace q415v
