#pragma once

#include "tests/support/test_env.h"

#include <filesystem>

namespace q415v::test {

// Gives the tool the installation profile it ships with, so that it finds the window's texts
// of both languages (the scratch folder's resources are empty otherwise).
inline void InstallShippedTexts() {
    std::filesystem::copy_file(Q415V_SHIPPED_PROFILE, ScratchDir() + "/resources/q415v.ini",
                               std::filesystem::copy_options::overwrite_existing);
}

} // namespace q415v::test
