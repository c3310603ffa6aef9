#include "tools/cli/cli.h"

#include "tools/cli/commands.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <vector>

namespace q415v::cli {
namespace {

constexpr const char* kDescription =
    "Checks and prints the organizer section files of q415v and transfers sections to and "
    "from the device.";

constexpr const char* kExitStatus = "Exit status:\n"
                                    "  0  success\n"
                                    "  1  the operation failed (transfer failed or stopped, no "
                                    "device configured)\n"
                                    "  2  missing or invalid file, or a port that cannot be "
                                    "opened\n"
                                    "  3  damaged file (its whole records are still printed)\n"
                                    "  64 wrong usage (unknown command or option, bad argument)\n";

// Help and version go to the output and succeed; every other parse error is wrong usage.
int ReportParseError(const CLI::App& app, const CLI::ParseError& error, std::ostream& out,
                     std::ostream& err) {
    const int status = app.exit(error, out, err);
    return status == 0 ? kExitOk : kExitUsage;
}

// The command that the first argument not an option names, or nullptr when there is none.
const Command* NamedCommand(std::span<const std::string> args) {
    const auto name = std::find_if(args.begin(), args.end(),
                                   [](const std::string& arg) { return !arg.starts_with('-'); });
    if (name == args.end()) {
        return nullptr;
    }
    const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                      [&](const Command* c) { return *name == c->name; });
    return command == std::end(kCommands) ? nullptr : *command;
}

} // namespace

int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    CLI::App app(kDescription, "q415v-cli");
    app.set_version_flag("--version", std::string("q415v-cli ") + Q415V_VERSION);
    app.require_subcommand(1);
    app.footer(kExitStatus);
    // Declaring a command's options costs more than most runs: only the named command gets
    // them. Without one, the run ends in the tool's help or a usage error, which list no
    // command's options.
    const Command* named = NamedCommand(args);
    const CLI::App* namedSub = nullptr;
    Runner run;
    for (const Command* command : kCommands) {
        CLI::App* sub = app.add_subcommand(command->name, command->summary);
        sub->footer(std::string(command->description) + "\n" + kExitStatus);
        if (named == command) {
            namedSub = sub;
            run = command->define(*sub);
        }
    }
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        return ReportParseError(app, error, out, err);
    }
    return namedSub != nullptr && namedSub->parsed() ? run(out, err) : kExitUsage;
}

} // namespace q415v::cli
