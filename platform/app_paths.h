#pragma once

#include <string>

namespace q415v {

// Where the program keeps its files on this system. Each honours an environment override so
// that tests and scripted use can point the program elsewhere.

// The user profile: $Q415V_PROFILE, else $XDG_CONFIG_HOME/q415v/q415v.ini
// (XDG_CONFIG_HOME defaults to ~/.config).
std::string UserProfilePath();

// The read-only installation profile: ResourceDir()/q415v.ini.
std::string InstallationProfilePath();

// The folder of read-only data (profile, help, fonts): $Q415V_RESOURCES, else
// FindResourceDir() of the running program's folder. No path is compiled in, so an installed
// tree can move (another prefix, a package unpacked into a temporary root).
std::string ResourceDir();

// Where the data of a program in exeDir lies: share/q415v beside exeDir's parent (an installed
// bin/ and share/), else share/q415v in the nearest folder above exeDir that holds one with a
// q415v.ini (the build tree stages its data there). Without either, the installed place.
std::string FindResourceDir(const std::string& exeDir);

// The folder of the running program (from /proc/self/exe); "." when the system does not say.
std::string ExecutableDir();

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
