#pragma once

// What the section-file fuzzers share: the shipped code tables and a scratch file pair per
// process.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

namespace q415v::fuzz {

// No user profile, the shipped code tables. The files go where TMPDIR says: every save is
// flushed to disk, so TMPDIR=/dev/shm makes the runs many times faster.
inline std::string SetUpScratch(const std::string& name) {
    setenv("Q415V_PROFILE", "/nonexistent/q415v-fuzz.ini", 1);
    setenv("Q415V_RESOURCES", Q415V_SOURCE_RESOURCES, 1);
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/" + name + "-" +
           std::to_string(getpid());
}

inline void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace q415v::fuzz
