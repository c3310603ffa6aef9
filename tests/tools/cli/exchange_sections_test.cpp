/*
 * Exercises the command-line export and import of section files. The round-trip suite fills a
 * section with random records, exports it through the CLI, and imports it again with --replace. It
 * then expects the section file to come back byte for byte. The fit suite imports each sample
 * exchange file into every selector from kFirstSelector to kLastSelector and checks the exit
 * status: 0 for an import, 2 for a format that does not fit, 64 for a read-only section. Every
 * case calls ResetData in SetUp, so no case sees files left by another.
 */
#include "data/record_store.h"
#include "data/section_file.h"
#include "data/section_io.h"
#include "data/sections.h"
#include "exchange/exchange_record.h"
#include "tests/support/test_env.h"
#include "tests/tools/cli/cli_data_test.h"
#include "tests/tools/cli/cli_run.h"
#include "tools/cli/cli.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace q415v {
namespace {

// Joins the sample directory given by the Q415V_EXCHANGE_SAMPLES macro with the file name.
std::string Sample(const char* name) {
    return std::string(Q415V_EXCHANGE_SAMPLES) + "/" + name;
}

// Characters the editor lets a user type, line breaks included (PC form).
const std::string kTyped = "ABCXYZ0189 .,;:-+/()\"'!?&@#*=%<>\\\x80\x81\x82\x83"
                           "\xC0\xC1\xC9\xD0\xDF";

// Each of the length steps adds either a CRLF pair, on about one draw in twelve, or one character
// from kTyped. The result can therefore be longer than length; for example, length 3 with one
// break gives 4 bytes. random() is drawn twice on most steps, so the text depends on that call
// order.
std::string RandomText(std::mt19937& random, std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        if (random() % 12 == 0) {
            text += "\r\n";
        } else {
            text += kTyped[random() % kTyped.size()];
        }
    }
    return text;
}

// A section file of records of typed text and real dates and times.
void WriteRandomSection(int selector, std::size_t count) {
    // Seeding with the selector gives each section the same records on every run, so a failing
    // case reproduces with identical data.
    std::mt19937 random(static_cast<unsigned>(selector));
    RecordStore store;
    for (std::size_t r = 0; r < count; ++r) {
        std::vector<std::string> fields;
        for (std::size_t i = 0; i < SectionFieldCount(selector); ++i) {
            // Holds the longest value written below, "YYYY/MM/DD" (10 characters plus the
            // terminator), with room to spare.
            char value[16];
            switch (SectionFieldKind(selector, i)) {
            case FieldKind::date:
                // Years run from 1990 to 2029 and days only from 1 to 28, so every generated date
                // exists in every month.
                std::snprintf(value, sizeof value, "%04lu/%02lu/%02lu", 1990 + random() % 40,
                              1 + random() % 12, 1 + random() % 28);
                fields.emplace_back(value);
                break;
            case FieldKind::time:
                std::snprintf(value, sizeof value, "%02lu:%02lu:00", random() % 24, random() % 60);
                fields.emplace_back(value);
                break;
            case FieldKind::text:
                // The length is drawn from 0 to 29, so some text fields are empty; the import
                // report test below tolerates exactly that case.
                fields.push_back(RandomText(random, random() % 30));
                break;
            }
        }
        if (SectionOf(selector) == Section::schedule) {
            // Needs the schedule section to have at least five fields, or fields[4] is out of
            // range.
            fields[4] = fields[1]; // the reminder is a copy of the start on the device
        }
        FieldList record("", "");
        record.SetFields(fields);
        store.Append(record);
    }
    // ASSERT_TRUE in a void helper returns only from this helper; the calling test keeps running
    // after a failed save.
    ASSERT_TRUE(SaveSectionFileAt(SectionFilePath(selector), selector, store, kExchangeLocale));
}

// name labels the case, selector becomes the --section argument, format the --format argument, and
// extension the suffix of the exported file.
struct RoundTripCase {
    const char* name;
    int selector;
    const char* format;
    const char* extension;
};

// Lets gtest print the case name in failure messages instead of the raw bytes of the struct.
void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

// vcard appears only for selectors 1 and 2 and ical only for 4 and 5, while csv appears for every
// selector listed.
const RoundTripCase kRoundTrips[] = {
    {"PersonalVcard", 1, "vcard", "vcf"},
    {"PersonalCsv", 1, "csv", "csv"},
    {"BusinessVcard", 2, "vcard", "vcf"},
    {"BusinessCsv", 2, "csv", "csv"},
    {"MemoCsv", 3, "csv", "csv"},
    {"AnniversariesIcal", 4, "ical", "ics"},
    {"AnniversariesCsv", 4, "csv", "csv"},
    {"ScheduleIcal", 5, "ical", "ics"},
    {"ScheduleCsv", 5, "csv", "csv"},
    {"GermanDictionaryCsv", 10, "csv", "csv"},
    {"RussianDictionaryCsv", 11, "csv", "csv"},
};

class ExchangeRoundTrip : public ::testing::TestWithParam<RoundTripCase> {
protected:
    void SetUp() override { ResetData(); }
};

// The program's own export comes back byte for byte, line breaks in every field included.
TEST_P(ExchangeRoundTrip, ExportThenImportGivesTheSameSectionFile) {
    const RoundTripCase& c = GetParam();
    WriteRandomSection(c.selector, 200);
    const std::string before = test::ReadFileBytes(SectionFilePath(c.selector));
    const std::string exported = test::ScratchDir() + "/export." + c.extension;
    const std::string n = std::to_string(c.selector);
    ASSERT_EQ(Cli({"export", "--section", n, "--format", c.format, "-o", exported}).status, 0);
    // The byte comparison below can only hold if the import takes the place of the 200 written
    // records rather than adding to them.
    const CliResult again = Cli({"import", "--section", n, "--replace", exported});
    ASSERT_EQ(again.status, 0) << again.err;
    std::istringstream report(again.err);
    // Report lines that begin with "line " are per-line import notices. Only the empty-SUMMARY
    // notice is allowed, because random text can be empty.
    for (std::string line; std::getline(report, line);) {
        EXPECT_TRUE(!line.starts_with("line ") || line.ends_with("no SUMMARY: the record's text "
                                                                 "stays empty"))
            << line;
    }
    const std::string after = test::ReadFileBytes(SectionFilePath(c.selector));
    // Finds the first differing byte for the failure message. If one file is a prefix of the
    // other, the offset printed is the shorter length.
    const auto [differs, _] =
        std::mismatch(after.begin(), after.end(), before.begin(), before.end());
    EXPECT_TRUE(after == before) << "first difference at byte " << differs - after.begin();
}

INSTANTIATE_TEST_SUITE_P(EverySectionAndFormat, ExchangeRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

struct FitCase {
    const char* name;
    const char* sample;
    const char* format; // for the export of the same kind
};

const FitCase kFits[] = {
    {"Vcard", "contacts.vcf", "vcard"},
    {"Ical", "calendar.ics", "ical"},
    {"Csv", "excel_de.csv", "csv"},
};

class ExchangeFit : public ::testing::TestWithParam<std::tuple<FitCase, int>> {
protected:
    void SetUp() override { ResetData(); }
};

// Every format against every section: no crash; a format that does not fit is refused with
// the sections it fits, and the section file stays as it was.
TEST_P(ExchangeFit, EveryFormatIntoEverySectionImportsOrIsRefusedByName) {
    // Three records are enough here: the file only has to exist so it can be compared after a
    // refused import.
    const auto& [fit, selector] = GetParam();
    WriteRandomSection(selector, 3);
    const std::string before = test::ReadFileBytes(SectionFilePath(selector));
    const std::string n = std::to_string(selector);
    const CliResult imported = Cli({"import", "--section", n, Sample(fit.sample)});
    const std::string format = fit.format;
    // For example, the Ical sample into section 3 gives fits false, so the import must exit with 2
    // and name sections 4 and 5.
    const bool fits = format == "csv" || (format == "vcard" && selector <= 2) ||
                      (format == "ical" && (selector == 4 || selector == 5));
    // The read-only check comes first, so such a section expects 64 even when the format fits it.
    if (IsReadOnlySection(selector)) {
        EXPECT_EQ(imported.status, 64) << imported.err;
    } else if (fits) {
        EXPECT_EQ(imported.status, 0) << imported.err;
    } else {
        EXPECT_EQ(imported.status, 2) << imported.err;
        EXPECT_NE(imported.err.find(format == "vcard" ? "fits sections 1 and 2"
                                                      : "fits sections 4 and 5"),
                  std::string::npos)
            << imported.err;
    }
    // A fitting import into a writable section changes the file, so the comparison is only made
    // where nothing may be written.
    if (!fits || IsReadOnlySection(selector)) {
        EXPECT_EQ(test::ReadFileBytes(SectionFilePath(selector)), before);
    }
    // Without -o the export writes to the result's output. A read-only section whose format fits
    // still expects 0 here.
    const CliResult exported = Cli({"export", "--section", n, "--format", format});
    EXPECT_EQ(exported.status, fits ? 0 : 64) << exported.err;
}

// Range excludes its end, hence the +1, giving three formats times every selector inclusive.
INSTANTIATE_TEST_SUITE_P(FormatBySection, ExchangeFit,
                         ::testing::Combine(::testing::ValuesIn(kFits),
                                            ::testing::Range(kFirstSelector, kLastSelector + 1)),
                         [](const auto& info) {
                             // Produces names such as "CsvIntoSection3".
                             return std::string(std::get<0>(info.param).name) + "IntoSection" +
                                    std::to_string(std::get<1>(info.param));
                         });

} // namespace
} // namespace q415v
