#include "platform/file_stamp.h"

#include "platform/regular_file.h"

#include <sys/stat.h>

namespace q415v {

namespace {

// A section file is at most about 16 MB; anything larger is compared by size and time alone.
constexpr std::size_t kDigestLimit = 64u << 20;

std::uint64_t Fnv1a(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

} // namespace

FileStamp StampOf(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        return {};
    }
    FileStamp stamp;
    stamp.exists = true;
    stamp.size = st.st_size;
    stamp.modifiedNs =
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    std::string bytes;
    if (ReadRegularFile(path, kDigestLimit, bytes).status == RegularFileStatus::read) {
        stamp.digest = Fnv1a(bytes);
    }
    return stamp;
}

} // namespace q415v
