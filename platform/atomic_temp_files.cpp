#include "platform/atomic_temp_files.h"

#include <cctype>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace q415v {
namespace {

constexpr std::string_view kMark = ".q415v-tmp.";
constexpr std::size_t kRandomChars = 6;
// A leftover must be at least this old: no writer is still between making its file and
// locking it.
constexpr time_t kMinAgeSeconds = 10;

// ".<name>.q415v-tmp.XXXXXX" with six letters or digits, as mkostemp fills them in.
bool IsTempName(std::string_view name) {
    if (name.size() < 1 + kMark.size() + kRandomChars || name.front() != '.') {
        return false;
    }
    const std::string_view random = name.substr(name.size() - kRandomChars);
    for (const char c : random) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return name.substr(name.size() - kRandomChars - kMark.size(), kMark.size()) == kMark;
}

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// Removes path when it is a regular file that is old enough and that no writer holds.
void RemoveIfLeftOver(int dirFd, const char* name, time_t now) {
    const int fd = openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime >= kMinAgeSeconds &&
        flock(fd, LOCK_EX | LOCK_NB) == 0) {
        unlinkat(dirFd, name, 0);
    }
    close(fd);
}

} // namespace

std::string AtomicTempTemplate(const std::string& target) {
    const auto slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    return dir + "." + name + std::string(kMark) + std::string(kRandomChars, 'X');
}

void RemoveLeftoverTempFiles(const std::string& directory) {
    const std::unique_ptr<DIR, DirCloser> dir(opendir(directory.empty() ? "." : directory.c_str()));
    if (!dir) {
        return;
    }
    const time_t now = std::time(nullptr);
    while (const dirent* entry = readdir(dir.get())) {
        if (IsTempName(entry->d_name)) {
            RemoveIfLeftOver(dirfd(dir.get()), entry->d_name, now);
        }
    }
}

} // namespace q415v
