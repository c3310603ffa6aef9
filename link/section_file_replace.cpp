#include "link/section_file_replace.h"

#include "platform/app_paths.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace q415v {

namespace {

bool CopyRest(PosixFile& from, PosixFile& to) {
    std::array<unsigned char, 4096> block{};
    for (;;) {
        const std::size_t got = from.ReadUpTo(block.data(), block.size());
        if (got == 0) {
            return true;
        }
        if (!to.WriteAll(block.data(), got)) {
            return false;
        }
    }
}

} // namespace

bool ReplaceFile(const std::string& path, const std::function<bool(PosixFile&)>& writeContent) {
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeDirectories(path.substr(0, slash))) {
        return false;
    }
    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    PosixFile out(mkostemp(name.data(), O_CLOEXEC));
    if (!out.IsOpen()) {
        return false;
    }
    const bool written = writeContent(out) && fsync(out.Descriptor()) == 0;
    out.Close();
    if (!written || std::rename(name.data(), path.c_str()) != 0) {
        unlink(name.data());
        return false;
    }
    return true;
}

bool ReplaceSectionFile(const std::string& path, const unsigned char* header,
                        std::size_t headerSize, PosixFile& records) {
    return ReplaceFile(path, [&](PosixFile& out) {
        return out.WriteAll(header, headerSize) && CopyRest(records, out);
    });
}

} // namespace q415v
