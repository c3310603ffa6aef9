/*
 * Gives each test process one temporary folder, made on first call, and a profile file in it whose
 * path is put into Q415V_PROFILE on the first reset only; each reset deletes the file and writes
 * it again only for non-empty content.
 */
#include "tests/support/temp_profile.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace q415v::test {

std::string TempDir() {
    static const std::string dir = [] {
        std::string pattern = "/tmp/q415v_app_test.XXXXXX";
        const char* made = mkdtemp(pattern.data());
        // When mkdtemp fails, /tmp itself is used so callers still get a folder path.
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}

void ResetUserProfile(const std::string& content) {
    static const std::string path = [] {
        const std::string p = TempDir() + "/q415v.ini";
        setenv("Q415V_PROFILE", p.c_str(), 1);
        return p;
    }();
    unlink(path.c_str());
    if (!content.empty()) {
        std::ofstream(path, std::ios::binary) << content;
    }
}

} // namespace q415v::test
