#include "platform/app_paths.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace q415v {
namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// An XDG base directory: the variable when it holds an absolute path, else ~/<fallback>.
std::string XdgDir(const char* variable, const char* fallback) {
    std::string dir = Env(variable);
    if (!dir.empty() && dir.front() == '/') {
        return dir;
    }
    return Env("HOME") + "/" + fallback;
}

bool IsFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string DirName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

} // namespace

std::string UserProfilePath() {
    const std::string override = Env("Q415V_PROFILE");
    return !override.empty() ? override : XdgDir("XDG_CONFIG_HOME", ".config") + "/q415v/q415v.ini";
}

std::string InstallationProfilePath() {
    const std::string override = Env("Q415V_RESOURCES");
    if (!override.empty()) {
        return override + "/q415v.ini";
    }
    const std::string installed = std::string(Q415V_INSTALLED_SHARE) + "/q415v.ini";
    return IsFile(installed) ? installed : std::string(Q415V_SOURCE_RESOURCES) + "/q415v.ini";
}

std::string ResourceDir() {
    return DirName(InstallationProfilePath());
}

std::string DataDir() {
    const std::string override = Env("Q415V_DATA_DIR");
    return !override.empty() ? override : XdgDir("XDG_DATA_HOME", ".local/share") + "/q415v";
}

bool MakeDirectories(const std::string& dir) {
    if (dir.empty()) {
        return false;
    }
    for (std::size_t pos = 1;; ++pos) {
        pos = dir.find('/', pos);
        const std::string part = dir.substr(0, pos);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (pos == std::string::npos) {
            break;
        }
    }
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0) {
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR; // mkdir said EEXIST, which would mislead a caller that reports errno
        return false;
    }
    return true;
}

bool MakeParentDirectories(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos || slash == 0 || MakeDirectories(path.substr(0, slash));
}

bool EnsureDataDir() {
    return MakeDirectories(DataDir());
}

std::string RuntimeDir() {
    const std::string dir = Env("XDG_RUNTIME_DIR");
    return !dir.empty() && dir.front() == '/' ? dir : std::string("/tmp");
}

} // namespace q415v
