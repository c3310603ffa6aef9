/*
 * Makes one scratch folder per test program, with resources and data subfolders, as a
 * namespace-scope object built before main. Its constructor points Q415V_PROFILE, Q415V_RESOURCES
 * and Q415V_DATA_DIR into that folder, and the whole tree is removed at exit. The file helpers
 * read and write whole files as raw bytes. WriteUserProfile puts the [interface] section header
 * before the given lines.
 */
#include "tests/support/test_env.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>

namespace q415v::test {
namespace {

// The scratch folder lives as long as the test program and is removed at its end.
struct Scratch {
    std::string dir = "/tmp/q415v-data-test-XXXXXX";

    Scratch() {
        if (mkdtemp(dir.data()) == nullptr) {
            // Thrown while a namespace-scope object is built, so it ends the program through
            // std::terminate before any test runs.
            throw std::runtime_error("no scratch folder");
        }
        mkdir((dir + "/resources").c_str(), 0700);
        mkdir((dir + "/data").c_str(), 0700);
        setenv("Q415V_PROFILE", (dir + "/user.ini").c_str(), 1);
        setenv("Q415V_RESOURCES", (dir + "/resources").c_str(), 1);
        setenv("Q415V_DATA_DIR", (dir + "/data").c_str(), 1);
    }
    ~Scratch() {
        std::error_code ignored;
        // The error_code overload keeps remove_all from throwing out of a destructor.
        std::filesystem::remove_all(dir, ignored);
    }
};

const Scratch g_scratch;

} // namespace

const std::string& ScratchDir() {
    return g_scratch.dir;
}

void WriteUserProfile(const std::string& interfaceLines) {
    WriteFileBytes(g_scratch.dir + "/user.ini", "[interface]\n" + interfaceLines);
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace q415v::test
