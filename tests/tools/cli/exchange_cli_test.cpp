#include "data/section_file.h"
#include "data/section_history.h"
#include "data/sections.h"
#include "tests/support/test_env.h"
#include "tools/cli/cli.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace q415v {
namespace {

namespace fs = std::filesystem;

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

CliResult Cli(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

std::string Sample(const char* name) {
    return std::string(Q415V_EXCHANGE_SAMPLES) + "/" + name;
}

class ExchangeCli : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteUserProfile("");
        fs::remove_all(test::ScratchDir() + "/data");
        fs::create_directories(test::ScratchDir() + "/data");
    }
    std::string Scratch(const std::string& name, const std::string& bytes) {
        const std::string path = test::ScratchDir() + "/" + name;
        test::WriteFileBytes(path, bytes);
        return path;
    }
    // Imports, exports in the format, imports the export again in place of the records and
    // expects the same section file.
    void RoundTrip(int section, const std::string& input, const std::string& format,
                   const std::string& extension) {
        const std::string n = std::to_string(section);
        ASSERT_EQ(Cli({"import", "--section", n, input}).status, 0);
        const std::string file = test::ReadFileBytes(SectionFilePath(section));
        const std::string exported = test::ScratchDir() + "/export." + extension;
        ASSERT_EQ(Cli({"export", "--section", n, "--format", format, "-o", exported}).status, 0);
        const CliResult again = Cli({"import", "--section", n, "--replace", exported});
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(test::ReadFileBytes(SectionFilePath(section)), file) << format;
    }
};

TEST_F(ExchangeCli, EveryFormatComesBackToTheSameRecords) {
    RoundTrip(1, Sample("contacts.vcf"), "vcard", "vcf");
    RoundTrip(2, Sample("contacts.vcf"), "csv", "csv");
    RoundTrip(5, Sample("calendar.ics"), "ical", "ics");
    RoundTrip(4, Sample("calendar.ics"), "ical", "ics");
    RoundTrip(5, Sample("calendar.ics"), "csv", "csv");
}

TEST_F(ExchangeCli, CardsOfOtherProgramsMapByMeaningAndSayWhatTheyLose) {
    const CliResult run = Cli({"import", "--section", "1", "--dry-run", Sample("contacts.vcf")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(
        run.out,
        "SIMON PERREAULT\t+1-418-656-9254;EXT=102\t+1-418-262-6501\t"
        "SUITE D2-630, 2875 LAURIER, QUEBEC, QC, G1V 2M2, CANADA\t\n"
        "J\xC3\x9CRGEN M\xC3\x9CLLER\t+49 30 1234567\t\t\t"
        "STRA\xC3\x9F\x45 5, HINTERHAUS\\r\\nKLINGEL OBEN\n"
        "\xD0\x9F\xD0\x95\xD0\xA2\xD0\xA0 \xD0\x98\xD0\x92\xD0\x90\xD0\x9D\xD0\x9E\xD0\x92\t\t"
        "+7 495 123-45-67\t\t\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2 \n"
        "dry run: 3 of 3 records would be appended; nothing written\n");
    EXPECT_NE(run.err.find("line 1: EMAIL \"simon.perreault@viagenie.ca\" not kept"),
              std::string::npos);
    EXPECT_NE(run.err.find("line 20: \"\xD1\x91\" became \"\xD0\x95\""), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(SectionFilePath(1)));
}

TEST_F(ExchangeCli, CalendarEventsOfOtherProgramsBecomeScheduleRecords) {
    setenv("TZ", "UTC", 1);
    const CliResult run = Cli({"import", "--section", "5", "--dry-run", Sample("calendar.ics")});
    unsetenv("TZ");
    ASSERT_EQ(run.status, 0) << run.err;
    // The conference lasts three days: its first is kept to its end.
    EXPECT_NE(run.out.find("1996/09/18\t14:30:00\t23:59:00\tNETWORLD+INTEROP CONFERENCE\t14:30:00"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("2024/05/17\t09:30:00\t10:30:00\t"
                           "\xD0\x92\xD0\xA1\xD0\xA2\xD0\xA0\xD0\x95\xD0\xA7\xD0\x90 \xD0\xA1 "
                           "\xD0\x9E\xD0\x9B\xD0\xAC\xD0\x93\xD0\x9E\xD0\x99\t09:15:00"),
              std::string::npos)
        << run.out;
}

TEST_F(ExchangeCli, ARecordOverTheBudgetIsCutAndReported) {
    const std::string csv = "Titel,Text\r\nSHORT," + std::string(300, 'x') + "\r\n";
    const CliResult run = Cli({"import", "--section", "3", Scratch("memo.csv", csv)});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("line 2: too long: 305 characters where the section takes 248"),
              std::string::npos)
        << run.err;
    const CliResult dump = Cli({"dump", SectionFilePath(3)});
    EXPECT_EQ(dump.out, "SHORT\t" + std::string(243, 'X') + "\n");
}

TEST_F(ExchangeCli, ACsvInWindows1251IsDetected) {
    // "Имя" header and the name "Борис" in Windows-1251.
    const std::string csv = "\xC8\xEC\xFF,x,x,x,x\r\n\xC1\xEE\xF0\xE8\xF1,1,2,3,4\r\n";
    const CliResult run = Cli({"import", "--section", "1", "--dry-run", Scratch("cyr.csv", csv)});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "\xD0\x91\xD0\x9E\xD0\xA0\xD0\x98\xD0\xA1\t1\t2\t3\t4");
}

TEST_F(ExchangeCli, ADamagedSectionIsRefusedForExport) {
    const SectionHeader header = MakeSectionHeader(0, 2);
    std::string bytes(header.begin(), header.end());
    bytes += std::string("\x07\x00"
                         "A\xF0\xF0\xF0\xF0\x00",
                         8); // one record, the second missing
    test::WriteFileBytes(SectionFilePath(1), bytes);
    const CliResult run = Cli({"export", "--section", "1", "--format", "csv"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("is damaged after record 1; nothing exported"), std::string::npos)
        << run.err;
}

TEST_F(ExchangeCli, AnInputThatCannotBeReadWritesNothing) {
    const CliResult run = Cli({"import", "--section", "1", "--encoding", "utf-8",
                               Scratch("bad.csv", "a,b\r\n\xFF\xFE,x\r\n")});
    EXPECT_EQ(run.status, 2);
    EXPECT_FALSE(fs::exists(SectionFilePath(1)));
}

TEST_F(ExchangeCli, AnImportBeyondTheRecordLimitWritesNothing) {
    ASSERT_EQ(Cli({"import", "--section", "3", Scratch("one.csv", "h,h\r\nKEEP,ME\r\n")}).status,
              0);
    const std::string file = test::ReadFileBytes(SectionFilePath(3));
    std::string csv = "Titel,Text\r\n";
    for (std::size_t i = 0; i < kMaxRecordCount; ++i) {
        csv += "A,B\r\n";
    }
    const CliResult run = Cli({"import", "--section", "3", Scratch("many.csv", csv)});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("65536 records are more than a section holds"), std::string::npos)
        << run.err;
    EXPECT_EQ(test::ReadFileBytes(SectionFilePath(3)), file);
}

TEST_F(ExchangeCli, RestorePutsBackTheExactBytesAndDiffShowsTheChange) {
    ASSERT_EQ(Cli({"import", "--section", "2", Sample("contacts.vcf")}).status, 0);
    const std::string first = test::ReadFileBytes(SectionFilePath(2));
    ASSERT_EQ(Cli({"import", "--section", "2", Scratch("one.csv", "h\r\nNEU\r\n")}).status, 0);
    const CliResult history = Cli({"history", "--section", "2"});
    EXPECT_NE(history.out.find("1 version in"), std::string::npos) << history.out;
    EXPECT_NE(history.out.find("      3 records"), std::string::npos) << history.out;

    const CliResult diff = Cli({"diff", "--section", "2", "1", "current"});
    ASSERT_EQ(diff.status, 0) << diff.err;
    EXPECT_EQ(diff.out, "added   B 4: NEU\t\t\t\t\t\n1 added, 0 removed, 0 changed\n");

    ASSERT_EQ(Cli({"restore", "--section", "2", "1"}).status, 0);
    EXPECT_EQ(test::ReadFileBytes(SectionFilePath(2)), first);
    // The file the restore replaced is kept too.
    EXPECT_EQ(ListHistory(SectionFilePath(2)).size(), 2u);
}

} // namespace
} // namespace q415v
