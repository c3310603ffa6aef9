#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>

namespace q415v {

// The program's own options (--help, --version). Returns the exit status when they end the
// run before any window opens, nothing when the program is to start. Other arguments are left
// to Qt (-platform, -style, ...).
std::optional<int> HandleCommandLine(std::span<const std::string> args, std::ostream& out,
                                     std::ostream& err);

} // namespace q415v
