#pragma once

#include <ostream>
#include <span>
#include <string>

namespace q415v::cli {

// Runs the tool with its arguments (without the program name); returns the exit status.
int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace q415v::cli
