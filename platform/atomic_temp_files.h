#pragma once

#include <string>

namespace q415v {

// The temporary files of AtomicFileWriter: a hidden name beside the target that no user file
// has (".q415v.3.q415v-tmp.Ab12Cd" for "q415v.3"), held with flock by the writer while it
// lives, so that the files of writers that were killed can be told from those in use.

// The mkostemp template of the temporary file for target.
std::string AtomicTempTemplate(const std::string& target);

// Removes from directory the temporary files that no running writer holds and that are older
// than a few seconds (a writer takes its lock right after it made the file).
void RemoveLeftoverTempFiles(const std::string& directory);

} // namespace q415v
