/*
 * Reads a whole regular file into one buffer. The file is opened without blocking and checked with
 * fstat on the same descriptor before any read. Each refusal reports a status with either an errno
 * or the kind of file.
 */
#include "platform/regular_file.h"

#include "platform/posix_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace q415v {

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    // Whatever is not regular, a directory, a FIFO or a socket, such as a character or block
    // device, is reported as a device.
    return "a device";
}

} // namespace

RegularFileRead ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
    PosixFile file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.IsOpen()) {
        return {RegularFileStatus::cannotOpen, errno, ""};
    }
    struct stat st {};
    if (fstat(file.Descriptor(), &st) != 0) {
        return {RegularFileStatus::readFailed, errno, ""};
    }
    if (!S_ISREG(st.st_mode)) {
        return {RegularFileStatus::notRegular, 0, KindOf(st.st_mode)};
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        // EFBIG is set here by hand, since no system call failed.
        return {RegularFileStatus::tooLarge, EFBIG, ""};
    }
    // The buffer is sized from st_size, which has already been checked against maxBytes.
    bytes.assign(static_cast<std::size_t>(st.st_size), '\0');
    const std::size_t got =
        file.ReadUpTo(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
    if (file.ReadFailed()) {
        return {RegularFileStatus::readFailed, errno, ""};
    }
    // A file that grew while it was read is taken as far as its size said; one that shrank
    // ends where it ended.
    bytes.resize(got);
    return {};
}

} // namespace q415v
