#pragma once

#include <string>

namespace q415v {

// Where the program keeps its files on this system. Each honours an environment override so
// that tests and scripted use can point the program elsewhere.

// The user profile: $Q415V_PROFILE, else $XDG_CONFIG_HOME/q415v/q415v.ini
// (XDG_CONFIG_HOME defaults to ~/.config).
std::string UserProfilePath();

// The read-only installation profile: $Q415V_RESOURCES/q415v.ini, else the installed
// share/q415v/q415v.ini, else resources/q415v.ini of the source tree the program was built from.
std::string InstallationProfilePath();

// The folder of read-only data (profile, help, fonts): the folder of InstallationProfilePath().
std::string ResourceDir();

// The data directory for section files: $Q415V_DATA_DIR, else $XDG_DATA_HOME/q415v
// (XDG_DATA_HOME defaults to ~/.local/share). Created on demand by EnsureDataDir().
std::string DataDir();
bool EnsureDataDir();

// Creates dir and its missing parents (mode 0700). True when dir is a directory afterwards;
// otherwise errno tells why.
bool MakeDirectories(const std::string& dir);
// Creates the folder that holds path, as MakeDirectories does.
bool MakeParentDirectories(const std::string& path);

// The folder for per-session runtime files: $XDG_RUNTIME_DIR, else /tmp.
std::string RuntimeDir();

} // namespace q415v
