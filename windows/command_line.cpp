/*
 * Answers the program's own --help and --version through CLI11 before any window exists. The
 * description and footer texts make up the help output. Extra arguments are allowed through, so
 * Qt's options reach Qt without a parse error.
 */
#include "windows/command_line.h"

#include <CLI/CLI.hpp>
#include <vector>

namespace q415v {
namespace {

constexpr const char* kDescription =
    "Links the PC to the PN318K German/Russian electronic dictionary and organizer over an "
    "RS-232 cable: sends and fetches the organizer's sections (telephone books, memos, "
    "anniversaries, schedule, account book, user dictionaries), keeps them as files and edits "
    "their records in the device's character set.";

constexpr const char* kFooter =
    "Environment:\n"
    "  Q415V_PROFILE    the user profile (default $XDG_CONFIG_HOME/q415v/q415v.ini)\n"
    "  Q415V_DATA_DIR   the folder of the section files (default $XDG_DATA_HOME/q415v)\n"
    "  Q415V_COM1 ... Q415V_COM4\n"
    "                   the device file of a COM port for this run\n"
    "  Q415V_RESOURCES  the folder of the installation profile, help and fonts\n"
    "                   (default share/q415v of the installation)\n\n"
    "Files:\n"
    "  ~/.config/q415v/q415v.ini       settings; [ports] COM1=/dev/ttyUSB0 names a port\n"
    "  ~/.local/share/q415v/q415v.0 ... q415v.10\n"
    "                                  the section files\n"
    "  share/q415v/q415v.ini           the installation profile (texts, code tables)\n";

} // namespace

std::optional<int> HandleCommandLine(std::span<const std::string> args, std::ostream& out,
                                     std::ostream& err) {
    // A start with no arguments, the usual one, has nothing to answer.
    if (args.empty()) {
        return std::nullopt;
    }
    CLI::App app(kDescription, "q415v");
    app.set_version_flag("--version", std::string("q415v ") + Q415V_VERSION);
    app.footer(kFooter);
    // Without this, an argument such as -platform would end the run as an error.
    app.allow_extras();
    // CLI11's vector form of parse takes the arguments last first, so the span is reversed.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        // CLI11 throws for --help and --version too; exit prints the text, and its zero status for
        // them stays 0. Any real parse error becomes status 2.
        return app.exit(error, out, err) == 0 ? 0 : 2;
    }
    // The parse went through without help or version, so the program goes on to start.
    return std::nullopt;
}

} // namespace q415v
