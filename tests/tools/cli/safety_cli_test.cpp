// q415v-cli where a careless or hostile input or a second writer meets it: nothing lost, no
// hang, a message that names the problem.
#include "data/section_file.h"
#include "tests/support/test_env.h"
#include "tests/tools/cli/cli_data_test.h"
#include "tests/tools/cli/cli_run.h"
#include "tools/cli/cli.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace q415v {
namespace {

namespace fs = std::filesystem;

// Runs the command in a child process, as a second terminal would; returns its pid.
pid_t CliInChild(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        _exit(Cli(args).status);
    }
    return pid;
}

int ExitStatusOf(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SafetyCli : public CliDataTest {};

// Two imports into one section at the same moment: the second waits for the first and builds
// on what it wrote, so both records are there, every time.
TEST_F(SafetyCli, TwoImportsAtOnceKeepBothRecords) {
    const std::string one = Scratch("one.csv", "Titel,Text\r\nONE,1\r\n");
    const std::string two = Scratch("two.csv", "Titel,Text\r\nTWO,2\r\n");
    for (int run = 0; run < 100; ++run) {
        fs::remove(SectionFilePath(3));
        const pid_t first = CliInChild({"import", "--section", "3", "--append", one});
        const pid_t second = CliInChild({"import", "--section", "3", "--append", two});
        ASSERT_EQ(ExitStatusOf(first), 0) << run;
        ASSERT_EQ(ExitStatusOf(second), 0) << run;
        const CliResult dump = Cli({"dump", SectionFilePath(3)});
        ASSERT_NE(dump.out.find("ONE"), std::string::npos) << run << dump.out;
        ASSERT_NE(dump.out.find("TWO"), std::string::npos) << run << dump.out;
    }
}

struct RefusedInput {
    const char* name;
    std::string (*make)();
    const char* says;
};

void PrintTo(const RefusedInput& c, std::ostream* os) {
    *os << c.name;
}

class RefusedImport : public SafetyCli, public ::testing::WithParamInterface<RefusedInput> {};

// What is not a regular file of a sensible size is refused before it is read: no hang on a
// FIFO, no memory filled from /dev/zero, no crash on a folder; the section stays as it was.
TEST_P(RefusedImport, SaysWhyAndLeavesTheSection) {
    const std::string before = Scratch("keep.csv", "Titel,Text\r\nKEEP,1\r\n");
    ASSERT_EQ(Cli({"import", "--section", "3", before}).status, 0);
    const std::string file = test::ReadFileBytes(SectionFilePath(3));
    const std::string input = GetParam().make();
    const CliResult run = Cli({"import", "--section", "3", input});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(input), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
    EXPECT_EQ(test::ReadFileBytes(SectionFilePath(3)), file);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RefusedImport,
    ::testing::Values(
        RefusedInput{"Directory", [] { return test::ScratchDir(); }, "is a directory"},
        RefusedInput{"Fifo",
                     [] {
                         const std::string path = test::ScratchDir() + "/pipe.csv";
                         fs::remove(path);
                         mkfifo(path.c_str(), 0600);
                         return path;
                     },
                     "is a FIFO"},
        RefusedInput{"DevZero", [] { return std::string("/dev/zero"); }, "is a device"},
        RefusedInput{"Oversize",
                     [] {
                         const std::string path = test::ScratchDir() + "/huge.csv";
                         test::WriteFileBytes(path, "Titel,Text\r\n");
                         fs::resize_file(path, (64u << 20) + 1); // sparse: no disk used
                         return path;
                     },
                     "larger than 64 MB"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace q415v
