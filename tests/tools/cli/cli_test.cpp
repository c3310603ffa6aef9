/*
 * Runs the info, dump and help handling of q415v-cli in process through cli::RunCli and captures
 * the exit status and both output streams. SectionFile builds a section file in memory from a
 * header and length-prefixed record bodies. The tests write these files to the scratch folder and
 * pass their paths to the tool. SetUp installs the shipped texts and an empty user profile, so
 * section names and messages come from known texts. The statuses checked are 0 for success, 2 for
 * a missing or invalid file, 3 for damaged data and 64 for usage errors.
 */
#include "data/section_file.h"
#include "tests/support/test_env.h"
#include "tests/tools/cli/shipped_texts.h"
#include "tools/cli/cli.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace q415v {
namespace {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

CliRun RunTool(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    setenv("LC_ALL", "C", 1); // month first, 24-hour clock
    const int status = cli::RunCli(args, out, err);
    unsetenv("LC_ALL");
    return {status, out.str(), err.str()};
}

// The count goes into the header independently of how many records are passed, which lets a test
// build a file whose header promises more records than follow. Each record is a length byte equal
// to the body size plus one, a zero byte, and then the body.
std::string SectionFile(int code, std::uint16_t count, const std::vector<std::string>& records) {
    const SectionHeader header = MakeSectionHeader(code, count);
    std::string bytes(header.begin(), header.end());
    for (const std::string& body : records) {
        bytes += static_cast<char>(body.size() + 1);
        bytes += '\0';
        bytes += body;
    }
    return bytes;
}

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::InstallShippedTexts();
        test::WriteUserProfile("");
    }
    // Returns the path, so a test can write a file and pass it to the tool in one expression.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = test::ScratchDir() + "/" + name;
        test::WriteFileBytes(path, bytes);
        return path;
    }
};

TEST_F(CliTest, InfoOfValidInvalidAndMissingFiles) {
    const std::string valid = Write("q415v.4", SectionFile(4, 1,
                                                           {"\x31\x35\x16\x28\xF0\x34\x6A"
                                                            "\xF0\x34\x6A\xF0X\xF0\x34\x6A"
                                                            "\x00"}));
    CliRun run = RunTool({"info", valid});
    EXPECT_EQ(run.status, 0);
    // The section's name in parentheses comes from the shipped texts that SetUp installed.
    EXPECT_NE(run.out.find("section: 4 (Terminplaner)\nrecords: 1\nheader: valid\ndata: whole\n"),
              std::string::npos)
        << run.out;

    // A valid header over records that are not whole: the status --help gives a damaged file.
    run = RunTool({"info", Write("cut", SectionFile(2, 3,
                                                    {"ONE\xF0"
                                                     "1\x00"}))});
    // The header promises three records but only one follows, so the header checks out while the
    // data is damaged, and the status is 3.
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.out.find("data: damaged, 1 whole records"), std::string::npos) << run.out;
    // Both the top-level help and the help of info must list status 3, so the code the test
    // expects is the one users are told about.
    EXPECT_NE(RunTool({"--help"}).out.find("3  damaged file"), std::string::npos);
    EXPECT_NE(RunTool({"info", "--help"}).out.find("3  damaged file"), std::string::npos);

    // Bytes that do not form a valid header give status 2, the same status as a missing file, yet
    // the report still goes to standard output.
    run = RunTool({"info", Write("bad", "QMX904 data file\x1A")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("header: invalid"), std::string::npos);

    run = RunTool({"info", test::ScratchDir() + "/none"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("cannot open"), std::string::npos);
}

TEST_F(CliTest, DumpPrintsEscapedUtf8AndLocaleDates) {
    const std::string path =
        Write("q415v.4", SectionFile(4, 1,
                                     {"\x31\x35\x16\x28\xF0\x34\x6A\xF0\x21\x11\xF0"
                                      "A\rB\t\\\x01\xC0\x80\x98\xF0\x34\x6A\x00"}));
    const CliRun run = RunTool({"dump", path});
    EXPECT_EQ(run.status, 0) << run.err;
    // The date is month first because RunTool sets LC_ALL to C. A lone carriage return in the
    // record comes out as an escaped \r\n. Tab and backslash are escaped, and bytes 0x01 and 0x98
    // are shown as hex escapes.
    EXPECT_EQ(run.out, "05/17/2024\t23:59:00\t10:00:00\tA\\r\\nB\\t\\\\\\x01А"
                       "Ä\\x98\t23:59:00\n");
}

TEST_F(CliTest, DumpSectionFromOptionAndDamagedFiles) {
    const std::string records = SectionFile(2, 3,
                                            {"ONE\xF0"
                                             "1\x00",
                                             "TWO\xF0"
                                             "2\x00"});
    const std::string path = Write("backup", records);
    CliRun run = RunTool({"dump", path});
    // The file name "backup" carries no section number, so dump refuses with a usage status and
    // points the user to --section.
    EXPECT_EQ(run.status, 64);
    EXPECT_NE(run.err.find("--section"), std::string::npos);

    // The whole records are still printed before the damage is reported, and the run ends with
    // status 3.
    run = RunTool({"dump", path, "--section", "3"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "ONE\t1\nTWO\t2\n");
    EXPECT_NE(run.err.find("damaged"), std::string::npos);

    // The --section=VALUE spelling is accepted as well. A file of zero records dumps nothing and
    // ends with status 0.
    run = RunTool({"dump", Write("q415v.2", SectionFile(2, 0, {})), "--section=3"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
}

TEST_F(CliTest, DumpRefusesMissingAndInvalidFiles) {
    struct Case {
        std::string path;
        const char* message;
    } cases[] = {{test::ScratchDir() + "/q415v.0", "cannot open"},
                 {Write("q415v.1", std::string(64, 'x')), "invalid header"}};
    for (const Case& c : cases) {
        const CliRun run = RunTool({"dump", c.path});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The refusal is the only thing printed: exactly one line on standard error and nothing on
        // standard output.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
    }
}

TEST_F(CliTest, HelpAndUsage) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* text;
    } cases[] = {
        {{"--help"}, 0, "Subcommands:"},
        {{"--version"}, 0, "q415v-cli 1."},
        {{"info", "--help"}, 0, "Usage: q415v-cli info [OPTIONS] FILE"},
        {{"dump", "x", "--help"}, 0, "Usage: q415v-cli dump [OPTIONS] FILE"},
        {{"send", "--help"}, 0, "Exit status:\n  0  success\n  1  the operation failed"},
        {{}, 64, "A subcommand is required"},
        {{"frobnicate"}, 64, "--help"},
        {{"info"}, 64, "FILE is required"},
        {{"info", "--frobnicate", "a"}, 64, "--frobnicate"},
        {{"dump", "a", "--section", "12"}, 64, "1 to 11"},
        {{"dump", "a", "--section", "x"}, 64, "--section"},
        {{"dump", "a", "b"}, 64, "not expected: b"},
        {{"ports", "extra"}, 64, "not expected: extra"},
        {{"send", "--port", "COM1"}, 64, "--section is required"},
        {{"receive"}, 64, "--port is required"},
    };
    // Help and usage errors may go to different streams, so each case searches both streams
    // together.
    for (const Case& c : cases) {
        const CliRun run = RunTool(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE((run.out + run.err).find(c.text), std::string::npos) << run.out << run.err;
    }
}

} // namespace
} // namespace q415v
