#pragma once

#include <string>

namespace q415v::test {

// Every data test runs against its own scratch folder: the profile, the installation profile
// and the data directory point there (set before any test runs).
const std::string& ScratchDir();

// Writes the user profile with the given "interface" entries (key=value lines).
void WriteUserProfile(const std::string& interfaceLines);

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

} // namespace q415v::test
