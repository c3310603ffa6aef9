/*
 * Works out the program's file locations from environment overrides, XDG base directories and the
 * executable's own folder, with no path compiled in. It also creates missing directories with mode
 * 0700, leaving errno set on failure.
 */
#include "platform/app_paths.h"

#include <cerrno>
#include <climits>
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
    // An empty or relative value is ignored; with HOME also unset, the result for ".config" is
    // "/.config".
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
    // No slash gives "."; "/usr/bin" gives "/usr", and "/bin" gives the empty string.
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

} // namespace

std::string UserProfilePath() {
    const std::string override = Env("Q415V_PROFILE");
    return !override.empty() ? override : XdgDir("XDG_CONFIG_HOME", ".config") + "/q415v/q415v.ini";
}

std::string InstallationProfilePath() {
    return ResourceDir() + "/q415v.ini";
}

std::string ResourceDir() {
    const std::string override = Env("Q415V_RESOURCES");
    return !override.empty() ? override : FindResourceDir(ExecutableDir());
}

std::string FindResourceDir(const std::string& exeDir) {
    constexpr const char* kShare = "/share/q415v";
    const std::string installed = DirName(exeDir) + kShare;
    if (IsFile(installed + "/q415v.ini")) {
        return installed;
    }
    // For an absolute exeDir it walks up a folder at a time: /a/b, then /a, then the empty string
    // ends the loop, so the root is never tried.
    for (std::string dir = exeDir; !dir.empty() && dir != "/"; dir = DirName(dir)) {
        if (IsFile(dir + kShare + "/q415v.ini")) {
            return dir + kShare;
        }
        // A relative dir such as "." maps to itself under DirName; stopping here keeps the loop
        // from repeating without end.
        if (dir.find('/') == std::string::npos) {
            break;
        }
    }
    return installed;
}

std::string ExecutableDir() {
    char buffer[PATH_MAX];
    // readlink writes no terminator, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
        return ".";
    }
    return DirName(std::string(buffer, static_cast<std::size_t>(length)));
}

std::string DataDir() {
    const std::string override = Env("Q415V_DATA_DIR");
    return !override.empty() ? override : XdgDir("XDG_DATA_HOME", ".local/share") + "/q415v";
}

bool MakeDirectories(const std::string& dir) {
    if (dir.empty()) {
        return false;
    }
    struct stat st {};
    // The folder is there already on almost every call: one look instead of a mkdir a part.
    if (stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        return true;
    }
    // For /a/b/c this creates /a, then /a/b, then /a/b/c; starting at 1 skips the leading slash,
    // so the root itself is never made.
    for (std::size_t pos = 1;; ++pos) {
        pos = dir.find('/', pos);
        const std::string part = dir.substr(0, pos);
        // EEXIST is accepted for every prefix; whether the final one is a folder is checked below.
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (pos == std::string::npos) {
            break;
        }
    }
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
    // A path with no slash, or one directly under the root, needs nothing made and counts as
    // success.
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
