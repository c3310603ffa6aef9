#pragma once

#include <string>

namespace q415v::test {

// Points the application profile at a file in a fresh temporary folder (once per process,
// before the profile's first use) and empties it. The installation profile stays the one the
// environment names (ctest: the source resources folder).
void ResetUserProfile(const std::string& content = "");

// The temporary folder of this test process.
std::string TempDir();

} // namespace q415v::test
