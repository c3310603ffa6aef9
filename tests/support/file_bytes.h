#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace q415v {

// The whole content of a file, or nothing when it cannot be read.
inline std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace q415v
