#pragma once

#include "platform/posix_file.h"

#include <string>
#include <string_view>

namespace q415v {

// The sync base of a section: the version of its file that the device and the PC both held
// after their last successful exchange. It is a copy of the file's bytes, kept as "base" in
// the section's history folder (data/section_history.h), so that no later change of the
// section file itself (the editor, an import, a restore, another program) can alter it. It is
// not a history version: listing, restore and pruning pass it by, and it stays whatever the
// history limit says.

// The file that holds the base of the section file at sectionPath.
std::string SyncBasePath(const std::string& sectionPath);

// Keeps bytes (a whole section file) as the base, written in full before it takes its name.
// When that fails the old base is removed, so that the next sync sees no base (and merges as
// on a first exchange) rather than an older one; false then.
bool KeepSyncBase(const std::string& sectionPath, std::string_view bytes);
// The same with the bytes of an open file, read from its start.
bool KeepSyncBase(const std::string& sectionPath, PosixFile& file);

enum class SyncBaseState { found, none, unreadable };

// Reads the base of the section file at sectionPath into bytes.
SyncBaseState ReadSyncBase(const std::string& sectionPath, std::string& bytes);

} // namespace q415v
