#pragma once

#include "tools/cli/command.h"

namespace q415v::cli {

// Runs the tool with its arguments (without the program name); returns the exit status.
int RunCli(Args args, std::ostream& out, std::ostream& err);

} // namespace q415v::cli
