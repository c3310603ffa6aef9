/*
 * Checks HandleCommandLine against a table of argument lists: each case gives the return it
 * expects and a piece of text standard output must contain, and every case requires an empty error
 * stream; each case's name field also names its test instance.
 */
#include "windows/command_line.h"

#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace q415v {
namespace {

struct CommandLineCase {
    const char* name;
    std::vector<std::string> args;
    std::optional<int> status; // nothing: the program starts
    const char* output;
};

// Makes gtest print a failing case by its name rather than its raw bytes.
void PrintTo(const CommandLineCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, AnswersItsOwnOptionsAndLeavesTheRestToQt) {
    const CommandLineCase& c = GetParam();
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(HandleCommandLine(c.args, out, err), c.status);
    // Finding an empty string always succeeds, so cases with an empty output check only the status
    // and the silent error stream.
    EXPECT_NE(out.str().find(c.output), std::string::npos) << out.str();
    EXPECT_EQ(err.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(CommandLineCase{"NoArguments", {}, std::nullopt, ""},
                      CommandLineCase{"Help", {"--help"}, 0, "Environment:\n  Q415V_PROFILE"},
                      CommandLineCase{"ShortHelp", {"-h"}, 0, "Usage: q415v [OPTIONS]"},
                      CommandLineCase{"Version", {"--version"}, 0, "q415v 1."},
                      CommandLineCase{"QtOptions", {"-platform", "offscreen"}, std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace q415v
