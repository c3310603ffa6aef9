#pragma once

#include "tests/support/test_env.h"

#include <filesystem>

namespace q415v::test {

// The tool finds the window's texts in the installation profile it ships with. A test that
// checks texts gives it that profile, whether it runs in the scratch folder of test_env.h
// (whose resources are empty) or elsewhere (where the build tree may hold no staged copy).
inline void InstallShippedTexts() {
    std::filesystem::copy_file(Q415V_SHIPPED_RESOURCES "/q415v.ini",
                               ScratchDir() + "/resources/q415v.ini",
                               std::filesystem::copy_options::overwrite_existing);
}

} // namespace q415v::test
