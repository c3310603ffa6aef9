#pragma once

#include <functional>
#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace q415v::cli {

// Exit statuses, the same for every command (listed in --help and the manual page).
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;   // the operation did not succeed (transfer, no device)
inline constexpr int kExitBadInput = 2; // missing or invalid file, port that cannot be opened
inline constexpr int kExitDamaged = 3;  // the file's records are not whole
// Wrong usage takes the conventional EX_USAGE, so the file statuses that scripts already test
// keep their numbers.
inline constexpr int kExitUsage = 64; // unknown command or option, bad or missing argument

// Runs a command once its options are parsed; returns the exit status.
using Runner = std::function<int(std::ostream& out, std::ostream& err)>;

// One command of the tool: its name, a one-line summary for the tool's help, the text that
// follows the options in its own help, and the function that declares its options and
// arguments on its subcommand and returns what runs it.
struct Command {
    const char* name;
    const char* summary;
    const char* description;
    Runner (*define)(CLI::App& command);
};

} // namespace q415v::cli
