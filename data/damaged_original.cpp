#include "data/damaged_original.h"

#include "platform/atomic_file.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace q415v {
namespace {

// More kept copies than anyone keeps by hand; the search for a free name ends there.
constexpr int kMaxCopies = 1000;

// An open file descriptor, closed when it goes out of scope.
class OpenFile {
public:
    explicit OpenFile(const std::string& path)
        : m_fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
    ~OpenFile() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Fd() const { return m_fd; }

private:
    int m_fd;
};

// Copies the whole file from its start to a new file copyPath; 0, or the errno of the step
// that failed (EEXIST when the name is taken).
int CopyAsNew(int fd, const std::string& copyPath) {
    if (lseek(fd, 0, SEEK_SET) != 0) {
        return errno;
    }
    AtomicFileWriter out(copyPath);
    std::array<char, 4096> block{};
    for (;;) {
        const ssize_t got = read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return errno;
        }
        if (got == 0 || !out.Write({block.data(), static_cast<std::size_t>(got)})) {
            break;
        }
    }
    if (out.CommitAsNew()) {
        return 0;
    }
    return out.Error() != 0 ? out.Error() : EIO;
}

// Keeps a copy of the open file under the first free name; 0 or the errno of the failure. A
// taken name is found by the copy itself, which never replaces a file.
int KeepCopy(int fd, const std::string& path, std::string& keptPath) {
    for (int index = 0; index < kMaxCopies; ++index) {
        const std::string copy = DamagedCopyPath(path, index);
        const int error = CopyAsNew(fd, copy);
        if (error == 0) {
            keptPath = copy;
        }
        if (error != EEXIST) { // EEXIST: the name is taken (by any kind of file), try the next
            return error;
        }
    }
    return EEXIST;
}

int KeepOriginal(const std::string& path, std::string& keptPath) {
    const OpenFile original(path);
    if (original.Fd() < 0) {
        return errno == ENOENT ? 0 : errno;
    }
    struct stat st {};
    if (fstat(original.Fd(), &st) != 0) {
        return errno;
    }
    if (!S_ISREG(st.st_mode)) {
        return EINVAL;
    }
    return KeepCopy(original.Fd(), path, keptPath);
}

} // namespace

std::string DamagedCopyPath(const std::string& path, int index) {
    const std::string copy = path + ".damaged";
    return index == 0 ? copy : copy + '.' + std::to_string(index);
}

bool KeepDamagedOriginal(const std::string& path, std::string* keptPath) {
    std::string kept;
    const int error = KeepOriginal(path, kept);
    if (keptPath != nullptr) {
        *keptPath = kept;
    }
    errno = error; // set once the original is closed, which may change errno
    return error == 0;
}

} // namespace q415v
