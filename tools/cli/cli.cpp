#include "tools/cli/cli.h"

#include "tools/cli/commands.h"

#include <cstring>

namespace q415v::cli {
namespace {

bool IsHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h";
}

void PrintUsage(std::ostream& out) {
    out << "Usage: q415v-cli COMMAND [ARGUMENTS]\n"
           "       q415v-cli COMMAND --help\n\n"
           "Checks and prints the organizer section files of q415v.\n\nCommands:\n";
    for (const Command* command : kCommands) {
        out << "  " << command->name << std::string(10 - std::strlen(command->name), ' ')
            << command->summary << "\n";
    }
    out << "\nExit status: 0 success, 1 wrong usage, 2 missing or invalid file, "
           "3 damaged file.\n";
}

} // namespace

int RunCli(Args args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        PrintUsage(err);
        return kExitUsage;
    }
    if (IsHelp(args[0]) || args[0] == "help") {
        PrintUsage(out);
        return kExitOk;
    }
    for (const Command* command : kCommands) {
        if (args[0] != command->name) {
            continue;
        }
        const Args rest = args.subspan(1);
        for (const std::string& arg : rest) {
            if (IsHelp(arg)) {
                out << command->help;
                return kExitOk;
            }
        }
        return command->run(rest, out, err);
    }
    err << "q415v-cli: unknown command '" << args[0] << "' (see q415v-cli --help)\n";
    return kExitUsage;
}

} // namespace q415v::cli
