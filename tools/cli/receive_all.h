#pragma once

#include <ostream>

namespace q415v::cli {

// Receives section after section over the open port, each stored as its file (and the file
// it replaces kept in the history), until Ctrl+C or until no section comes for idleSeconds
// (0: no limit); ends with a summary. The exit status: 0 when nothing failed.
int ReceiveAllSections(int idleSeconds, std::ostream& out, std::ostream& err);

} // namespace q415v::cli
