#pragma once

#include <ostream>
#include <span>
#include <string>

namespace q415v::cli {

// Exit statuses shared by every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 1;   // unknown command, option or argument
inline constexpr int kExitBadFile = 2; // missing or invalid file
inline constexpr int kExitDamaged = 3; // the file's records are not whole

using Args = std::span<const std::string>;

// One command of the tool: its name, a one-line summary for the tool's help, its own help
// text and the function that runs it with the arguments after its name.
struct Command {
    const char* name;
    const char* summary;
    const char* help;
    int (*run)(Args args, std::ostream& out, std::ostream& err);
};

} // namespace q415v::cli
