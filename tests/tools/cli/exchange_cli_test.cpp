/*
 * Runs the import, export, history, diff and restore commands end to end through the in-process
 * Cli helper. CliDataTest gives each test an empty data folder and a default profile. Inputs are
 * sample files from the Q415V_EXCHANGE_SAMPLES folder or bytes written to the scratch folder.
 * Results are checked on the section files, on the dry-run output and on the reports on standard
 * error. Parameterized suites cover files written by other programs, inputs without records and
 * inputs in wide encodings. Some tests hand the exports to external tools through Shell and skip
 * when those tools are not installed.
 */
#include "data/section_file.h"
#include "data/section_history.h"
#include "data/sections.h"
#include "tests/support/test_env.h"
#include "tests/tools/cli/cli_data_test.h"
#include "tests/tools/cli/cli_run.h"
#include "tools/cli/cli.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace q415v {
namespace {

namespace fs = std::filesystem;

// Q415V_EXCHANGE_SAMPLES names the folder the sample inputs are read from.
std::string Sample(const char* name) {
    return std::string(Q415V_EXCHANGE_SAMPLES) + "/" + name;
}

class ExchangeCli : public CliDataTest {
protected:
    // Imports, exports in the format, imports the export again in place of the records and
    // expects the same section file.
    void RoundTrip(int section, const std::string& input, const std::string& format,
                   const std::string& extension) {
        const std::string n = std::to_string(section);
        ASSERT_EQ(Cli({"import", "--section", n, input}).status, 0);
        // The section file after the first import is the reference. Importing the export with
        // --replace must reproduce it rather than append the records a second time.
        const std::string file = test::ReadFileBytes(SectionFilePath(section));
        const std::string exported = test::ScratchDir() + "/export." + extension;
        ASSERT_EQ(Cli({"export", "--section", n, "--format", format, "-o", exported}).status, 0);
        const CliResult again = Cli({"import", "--section", n, "--replace", exported});
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(test::ReadFileBytes(SectionFilePath(section)), file) << format;
    }
};

TEST_F(ExchangeCli, EveryFormatComesBackToTheSameRecords) {
    // Contacts go in as vCard to section 1 and as CSV to section 2. The calendar goes in as
    // iCalendar to sections 5 and 4 and as CSV to section 5. Section 5 already holds records on
    // its second round, but --replace makes the comparison independent of that.
    RoundTrip(1, Sample("contacts.vcf"), "vcard", "vcf");
    RoundTrip(2, Sample("contacts.vcf"), "csv", "csv");
    RoundTrip(5, Sample("calendar.ics"), "ical", "ics");
    RoundTrip(4, Sample("calendar.ics"), "ical", "ics");
    RoundTrip(5, Sample("calendar.ics"), "csv", "csv");
}

TEST_F(ExchangeCli, CardsOfOtherProgramsMapByMeaningAndSayWhatTheyLose) {
    // --dry-run prints the records it would append as tab-separated UTF-8 and writes no section
    // file, which the last check confirms.
    const CliResult run = Cli({"import", "--section", "1", "--dry-run", Sample("contacts.vcf")});
    ASSERT_EQ(run.status, 0) << run.err;
    // Names and addresses come out upper-cased. A line break inside an address is shown escaped.
    // Every record has five tab-separated fields, even when the last one is empty.
    EXPECT_EQ(
        run.out,
        "SIMON PERREAULT\t+1-418-656-9254;EXT=102\t+1-418-262-6501\t"
        "SUITE D2-630, 2875 LAURIER, QUEBEC, QC, G1V 2M2, CANADA\t\n"
        "J\xC3\x9CRGEN M\xC3\x9CLLER\t+49 30 1234567\t\t\t"
        "STRA\xC3\x9F\x45 5, HINTERHAUS\\r\\nKLINGEL OBEN\n"
        "\xD0\x9F\xD0\x95\xD0\xA2\xD0\xA0 \xD0\x98\xD0\x92\xD0\x90\xD0\x9D\xD0\x9E\xD0\x92\t\t"
        "+7 495 123-45-67\t\t\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2 \n"
        "dry run: 3 of 3 records would be appended; nothing written\n");
    // Each property that is dropped is reported on standard error together with the input line it
    // came from.
    EXPECT_NE(run.err.find("line 1: EMAIL \"simon.perreault@viagenie.ca\" not kept"),
              std::string::npos);
    // A letter the section cannot hold is replaced, and the report names both the original letter
    // and its replacement.
    EXPECT_NE(run.err.find("line 20: \"\xD1\x91\" became \"\xD0\x95\""), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(SectionFilePath(1)));
}

TEST_F(ExchangeCli, CalendarEventsOfOtherProgramsBecomeScheduleRecords) {
    // TZ is fixed to UTC so the event times print the same on any machine. It is unset again right
    // after the command.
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

struct SampleCase {
    const char* name;
    const char* file;
    int section;
    const char* records; // the dry run's lines, UTF-8
    std::vector<const char*> reported;
};

void PrintTo(const SampleCase& c, std::ostream* os) {
    *os << c.name;
}

// Files as phones (vCard 2.1, quoted-printable, Windows-1251), khard, German Excel
// (semicolons, Windows-1252) and khal (a TZID, a second VCALENDAR, a VTODO) write them.
const SampleCase kSamples[] = {
    {"PhoneVcard21",
     "phone_2_1.vcf",
     1,
     "ИВАН ИВАНОВ\t+74951234567\t+79161234567\t\tПРИВЕТ\nПЕТР ПЕТРОВ\t+74957654321\t\t\t\n",
     {"read as Windows-1251 (CHARSET)", "line 10: \"ё\" became \"Е\""}},
    {"KhardCardInTheBusinessBook",
     "khard.vcf",
     2,
     "MAX MUSTERMANN\tACME GMBH\t+49 30 222\t+49 30 223\tHAUPTSTRAßE 5, BERLIN, 10117, "
     "DEUTSCHLAND\t\n",
     {"line 1: TEL \"+49 30 111\" not kept: the field is taken",
      "line 1: EMAIL \"max@acme.example\" not kept"}},
    {"KhardCardInThePersonalBook",
     "khard.vcf",
     1,
     "MAX MUSTERMANN\t+49 30 111\t+49 171 333\tGARTENWEG 1, BERLIN, 10115, DEUTSCHLAND\t\n",
     {"line 1: ORG \"ACME GmbH\" not kept: the section has no field for it"}},
    {"GermanExcel",
     "excel_de.csv",
     2,
     "JÜRGEN MÜLLER\tMÜLLER & SÖHNE\t030 1234\t030 1235\tHAUPTSTRAßE 5, 10117, BERLIN\t"
     "\"KUNDE\" SEIT 1999\n",
     {"read as Windows-1252", "columns separated by \";\"", "not used: \"E-Mail-Adresse\"",
      "line 2: column \"Mobiltelefon\" \"0171 999\" not kept: the field is taken",
      "line 2: \"„\" became \"\"\", \"“\" became \"\"\""}},
    {"GermanExcelDates",
     "excel_dates.csv",
     4,
     "2024/05/17\tGEBURTSTAG\n",
     {"line 3: field 1 \"30.02.2024\" is no date (YYYY-MM-DD or DD.MM.YYYY); record not "
      "imported"}},
    {"KhalCalendars",
     "khal.ics",
     5,
     "2024/05/17\t15:00:00\t15:30:00\tSTANDUP\t15:00:00\n"
     "2024/06/01\t08:00:00\t09:00:00\tTRIP\t08:00:00\n",
     {"line 37: VTODO not imported",
      "line 30: TZID \"../../../../etc/passwd\" is no zone of the system's zone database"}},
};

// Inherits ExchangeCli, so each sample starts from an empty data folder.
class ExchangeSample : public ExchangeCli, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(ExchangeSample, ReadsAsTheProgramThatWroteItMeantAndSaysWhatItLoses) {
    const SampleCase& c = GetParam();
    // Europe/Berlin fixes the zone for times read from these files. The khal sample's TZID is a
    // path rather than a zone name and must be reported as no zone of the database.
    setenv("TZ", "Europe/Berlin", 1);
    const CliResult run =
        Cli({"import", "--section", std::to_string(c.section), "--dry-run", Sample(c.file)});
    unsetenv("TZ");
    ASSERT_EQ(run.status, 0) << run.err;
    // Everything before the dry-run summary must match exactly. rfind finds the last occurrence,
    // which is the summary even if a record contained those words.
    EXPECT_EQ(run.out.substr(0, run.out.rfind("dry run")), c.records);
    for (const char* reported : c.reported) {
        EXPECT_NE(run.err.find(reported), std::string::npos) << reported << "\n" << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(OtherPrograms, ExchangeSample, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.name); });

// bytes is written to a file of that name, and the extension of the name picks the section the
// test imports into.
struct EmptyCase {
    const char* name;
    const char* file;
    std::string bytes;
};

void PrintTo(const EmptyCase& c, std::ostream* os) {
    *os << c.name;
}

// Four ways of having no records: no bytes at all, a UTF-8 byte-order mark alone, a CSV header
// followed by a blank line, and a calendar without events.
const EmptyCase kEmpty[] = {
    {"EmptyFile", "empty.csv", ""},
    {"ByteOrderMarkOnly", "bom.csv", "\xEF\xBB\xBF"},
    {"HeaderOnlyCsv", "header.csv", "Titel,Text\r\n\r\n"},
    {"CalendarWithoutEvents", "none.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n"},
};

class ExchangeEmptyInput : public ExchangeCli, public ::testing::WithParamInterface<EmptyCase> {};

// An input without records never empties a section, unless the user asks for it.
TEST_P(ExchangeEmptyInput, IsRefusedAndTheSectionKept) {
    // Calendar inputs go to section 5 and the CSV inputs to section 3, matching the one-record
    // file written below.
    const int section = std::string(GetParam().file).ends_with(".ics") ? 5 : 3;
    const std::string n = std::to_string(section);
    // One record is imported first, so a replace that wrongly accepted an empty input would have
    // something to wipe out.
    const std::string one = section == 5 ? "D,B,E,T,R\r\n2024-05-17,09:00,10:00,X,09:00\r\n"
                                         : "Titel,Text\r\nKEEP,ME\r\n";
    ASSERT_EQ(Cli({"import", "--section", n, Scratch("one.csv", one)}).status, 0);
    const std::string file = test::ReadFileBytes(SectionFilePath(section));
    const std::string input = Scratch(GetParam().file, GetParam().bytes);
    const CliResult run = Cli({"import", "--section", n, "--replace", input});
    // Without --allow-empty, a --replace with nothing to import is refused with status 2, and the
    // section file stays byte for byte the same.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("no records found in " + input), std::string::npos) << run.err;
    EXPECT_EQ(test::ReadFileBytes(SectionFilePath(section)), file);
    EXPECT_EQ(Cli({"import", "--section", n, "--replace", "--allow-empty", input}).status, 0);
    // With --allow-empty, the section is replaced by an empty one of 64 bytes.
    EXPECT_EQ(test::ReadFileBytes(SectionFilePath(section)).size(), 64u);
}

INSTANTIATE_TEST_SUITE_P(NoRecords, ExchangeEmptyInput, ::testing::ValuesIn(kEmpty),
                         [](const auto& info) { return std::string(info.param.name); });

// mark is the byte-order mark, unit the width of a code unit in bytes, and little whether the low
// byte comes first.
struct WideCase {
    const char* name;
    std::string mark;
    std::size_t unit;
    bool little;
};

void PrintTo(const WideCase& c, std::ostream* os) {
    *os << c.name;
}

// The UTF-32 marks contain zero bytes, so they need an explicit length of 4 to keep the zeros in
// the string.
const WideCase kWide[] = {
    {"Utf16LittleEndian", "\xFF\xFE", 2, true},
    {"Utf16BigEndian", "\xFE\xFF", 2, false},
    {"Utf32LittleEndian", std::string("\xFF\xFE\0\0", 4), 4, true},
    {"Utf32BigEndian", std::string("\0\0\xFE\xFF", 4), 4, false},
};

class ExchangeWideInput : public ExchangeCli, public ::testing::WithParamInterface<WideCase> {};

TEST_P(ExchangeWideInput, IsReadAfterItsByteOrderMark) {
    const WideCase& c = GetParam();
    const std::u32string card = U"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Борис Müller\r\nEND:VCARD\r\n";
    std::string bytes = c.mark;
    // Every code point in the card fits one code unit, so each is written as one unit of 2 or 4
    // bytes. For example, Б is U+0411; in UTF-16 little endian, k = 0 shifts by 0 and gives 0x11,
    // then k = 1 shifts by 8 and gives 0x04.
    for (const char32_t code : card) {
        for (std::size_t k = 0; k < c.unit; ++k) {
            const std::size_t shift = 8 * (c.little ? k : c.unit - 1 - k);
            bytes += static_cast<char>((code >> shift) & 0xFF);
        }
    }
    const CliResult run = Cli({"import", "--section", "1", "--dry-run", Scratch("w.vcf", bytes)});
    ASSERT_EQ(run.status, 0) << run.err;
    // The name comes out upper-cased whatever the input encoding, followed by four empty fields.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "БОРИС MÜLLER\t\t\t\t");
}

INSTANTIATE_TEST_SUITE_P(ByteOrderMarks, ExchangeWideInput, ::testing::ValuesIn(kWide),
                         [](const auto& info) { return std::string(info.param.name); });

// A schedule section of three records in device form: a real one, 30 February and 25:00.
std::string ScheduleWithImpossibleDates() {
    const SectionHeader header = MakeSectionHeader(4, 3);
    std::string bytes(header.begin(), header.end());
    // Fields are separated by 0xF0: date, start, a fixed end, title X, and the start again. The
    // length byte is the body size plus two. Here the body is 4 + 1 + 2 + 4 + 2 + 2 = 15 bytes, so
    // the length byte is 17, followed by a zero, the body and a closing zero.
    const auto record = [&](std::string date, std::string start) {
        const std::string body = date + "\xF0" + start +
                                 "\xF0\x21\x11\xF0"
                                 "X\xF0" +
                                 start;
        bytes += static_cast<char>(body.size() + 2);
        bytes += '\0';
        bytes += body;
        bytes += '\0';
    };
    record("\x31\x35\x16\x28", "\x1A\x11"); // 2024-05-17 09:00
    record("\x31\x35\x13\x41", "\x1A\x11"); // 2024-02-30
    record("\x31\x35\x16\x28", "\x36\x11"); // 25:00
    return bytes;
}

TEST_F(ExchangeCli, RecordsWithImpossibleDatesAreLeftOutOfACalendarByNumber) {
    test::WriteFileBytes(SectionFilePath(5), ScheduleWithImpossibleDates());
    const CliResult run = Cli({"export", "--section", "5", "--format", "ical"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Records are numbered from 1 in file order, so the impossible date is record 2 and the
    // impossible time is record 3.
    EXPECT_NE(run.err.find("record 2 not exported: date"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("record 3 not exported: time"), std::string::npos) << run.err;
    // find and rfind agree only when BEGIN:VEVENT occurs at most once, and the DTSTART check below
    // rules out zero, so exactly one event is exported.
    EXPECT_EQ(run.out.find("BEGIN:VEVENT"), run.out.rfind("BEGIN:VEVENT"));
    EXPECT_NE(run.out.find("DTSTART:20240517T090000\r\n"), std::string::npos) << run.out;
}

TEST_F(ExchangeCli, AFolderGetsOneCardPerRecordNamedByItsUidAndFollowingTheUmask) {
    // Two identical ANNA rows and a row without a name check that duplicates still get separate
    // cards and that an unnamed record is still exported.
    const std::string csv = "Name,Telefon\r\nANNA,1\r\nANNA,1\r\n,2\r\n";
    ASSERT_EQ(Cli({"import", "--section", "1", Scratch("p.csv", csv)}).status, 0);
    const std::string folder = test::ScratchDir() + "/book";
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Under umask 027, the expected mode 0640 is 0666 with the 027 bits cleared. The old mask is
    // restored right after the export.
    const mode_t old = umask(027);
    const CliResult run = Cli({"export", "--section", "1", "--format", "vcard", "-o", folder});
    umask(old);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> cards;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string card = test::ReadFileBytes(entry.path());
        // Each file must be named by its card's UID plus .vcf, which keeps the two identical ANNA
        // records in separate files.
        const std::size_t uid = card.find("UID:") + 4;
        EXPECT_EQ(entry.path().filename().string(),
                  card.substr(uid, card.find("\r\n", uid) - uid) + ".vcf");
        EXPECT_EQ(entry.status().permissions(), fs::perms(0640));
        // Each card is kept from its N: line on, dropping the UID and anything else before it. The
        // cards are sorted because directory order is unspecified.
        cards.push_back(card.substr(card.find("\r\nN:") + 2));
    }
    std::sort(cards.begin(), cards.end());
    // The record without a name gets its phone number as FN and an empty N.
    EXPECT_EQ(cards, (std::vector<std::string>{
                         "N:;;;;\r\nFN:2\r\nTEL;TYPE=voice:2\r\nEND:VCARD\r\n",
                         "N:ANNA;;;;\r\nFN:ANNA\r\nTEL;TYPE=voice:1\r\nEND:VCARD\r\n",
                         "N:ANNA;;;;\r\nFN:ANNA\r\nTEL;TYPE=voice:1\r\nEND:VCARD\r\n"}));
}

// What a command prints (standard error too), and whether it ended with 0.
std::pair<bool, std::string> Shell(const std::string& command) {
    std::string output;
    // Standard error is merged into the pipe. If popen fails, the result is false with empty
    // output; otherwise success needs pclose to report exit status 0.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    char buffer[4096];
    // n is set by each fread, and the loop ends at the end of the output or at a read error.
    for (std::size_t n; pipe != nullptr && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, n);
    }
    return {pipe != nullptr && pclose(pipe) == 0, output};
}

bool Installed(const std::string& check) {
    return Shell(check).first;
}

// The python3 command reads the file named as its first argument and parses it twice: with vobject
// with validation on, and with icalendar. Any exception gives a non-zero exit, which Shell reports
// as false.
constexpr const char* kStrictParsers =
    "/usr/bin/python3 -c 'import sys, vobject, icalendar; t = open(sys.argv[1]).read(); "
    "list(vobject.readComponents(t, validate=True)); icalendar.Calendar.from_ical(t)'";

TEST_F(ExchangeCli, StrictParsersAcceptACalendarThatHadAnImpossibleDate) {
    if (!Installed("/usr/bin/python3 -c 'import vobject, icalendar'")) {
        GTEST_SKIP() << "python3-vobject and python3-icalendar are not installed";
    }
    // The two impossible records are left out of the export, so the parsers see only the valid
    // event.
    test::WriteFileBytes(SectionFilePath(5), ScheduleWithImpossibleDates());
    const std::string file = test::ScratchDir() + "/schedule.ics";
    ASSERT_EQ(Cli({"export", "--section", "5", "--format", "ical", "-o", file}).status, 0);
    const auto [clean, output] = Shell(std::string(kStrictParsers) + " " + file);
    EXPECT_TRUE(clean) << output;
}

TEST_F(ExchangeCli, KhardListsEveryExportedContact) {
    if (!Installed("command -v khard")) {
        GTEST_SKIP() << "khard is not installed";
    }
    // The row without a name is looked for as "3 ", since an unnamed record gets its phone number
    // as its name.
    const std::string csv = "Name,Telefon\r\nJürgen Müller,1\r\nБорис Петров,2\r\n,3\r\n";
    ASSERT_EQ(Cli({"import", "--section", "1", Scratch("p.csv", csv)}).status, 0);
    const std::string folder = test::ScratchDir() + "/khard";
    fs::remove_all(folder);
    fs::create_directories(folder + "/book");
    ASSERT_EQ(Cli({"export", "--section", "1", "--format", "vcard", "-o", folder + "/book"}).status,
              0);
    // The khard configuration names the export folder as its only address book.
    test::WriteFileBytes(folder + "/khard.conf", "[addressbooks]\n[[book]]\npath = " + folder +
                                                     "/book\n[general]\ndefault_action = list\n");
    const auto [clean, output] = Shell("khard -c " + folder + "/khard.conf list");
    ASSERT_TRUE(clean) << output;
    for (const char* name : {"JÜRGEN MÜLLER", "БОРИС ПЕТРОВ", "3 "}) {
        EXPECT_NE(output.find(name), std::string::npos) << name << "\n" << output;
    }
    // No card may draw khard's "will not be available" notice.
    EXPECT_EQ(output.find("will not be available"), std::string::npos) << output;
}

TEST_F(ExchangeCli, KhalImportsEveryExportedEvent) {
    if (!Installed("command -v khal")) {
        GTEST_SKIP() << "khal is not installed";
    }
    // The Night record ends at 01:00, before its 22:00 start, and khal lists it on both days it
    // touches.
    const std::string csv = "D,B,E,T,R\r\n2024-05-17,09:30,10:30,Встреча,09:30\r\n"
                            "2024-05-18,22:00,01:00,Night,22:00\r\n";
    ASSERT_EQ(Cli({"import", "--section", "5", Scratch("s.csv", csv)}).status, 0);
    ASSERT_EQ(
        Cli({"import", "--section", "4", Scratch("a.csv", "D,A\r\n2024-02-29,Leap\r\n")}).status,
        0);
    const std::string folder = test::ScratchDir() + "/khal";
    fs::remove_all(folder);
    fs::create_directories(folder + "/calendar");
    test::WriteFileBytes(folder + "/config",
                         "[calendars]\n[[calendar]]\npath = " + folder +
                             "/calendar\n[locale]\nlocal_timezone = Europe/Berlin\n"
                             "default_timezone = Europe/Berlin\ndateformat = %Y-%m-%d\n"
                             "longdateformat = %Y-%m-%d\n");
    for (const char* section : {"4", "5"}) {
        const std::string file = folder + "/export" + section + ".ics";
        ASSERT_EQ(Cli({"export", "--section", section, "--format", "ical", "-o", file}).status, 0);
        // HOME points at the scratch folder, so khal reads and writes only the files set up here.
        const auto [clean, output] =
            Shell("HOME=" + folder + " khal -c " + folder + "/config import --batch " + file);
        EXPECT_TRUE(clean) << output;
    }
    const auto [clean, output] = Shell("HOME=" + folder + " khal -c " + folder +
                                       "/config list --format '{title}' --day-format '' "
                                       "2020-02-28 2024-05-20");
    ASSERT_TRUE(clean) << output;
    // The expected output lists each title once per day khal prints it, upper-cased as the
    // sections store them.
    EXPECT_EQ(output, "LEAP\nLEAP\nВСТРЕЧА\nNIGHT\nNIGHT\n");
}

TEST_F(ExchangeCli, ARecordOverTheBudgetIsCutAndReported) {
    // The row holds 5 + 300 = 305 characters where the section takes 248, so the text is cut to
    // 248 - 5 = 243 characters and comes back upper-cased.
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
    // The name decoded from Windows-1251 appears upper-cased in UTF-8, followed by the other four
    // columns.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "\xD0\x91\xD0\x9E\xD0\xA0\xD0\x98\xD0\xA1\t1\t2\t3\t4");
}

TEST_F(ExchangeCli, ADamagedSectionIsRefusedForExport) {
    const SectionHeader header = MakeSectionHeader(0, 2);
    std::string bytes(header.begin(), header.end());
    // The explicit length of 8 keeps the zero bytes that the literal contains.
    bytes += std::string("\x07\x00"
                         "A\xF0\xF0\xF0\xF0\x00",
                         8); // one record, the second missing
    test::WriteFileBytes(SectionFilePath(1), bytes);
    const CliResult run = Cli({"export", "--section", "1", "--format", "csv"});
    // A damaged section is refused whole for export: status 3 and nothing on standard output.
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("is damaged after record 1; nothing exported"), std::string::npos)
        << run.err;
}

TEST_F(ExchangeCli, AnInputThatCannotBeReadWritesNothing) {
    // --encoding utf-8 forces a decode that the bytes 0xFF 0xFE cannot pass, so the import fails
    // with status 2 and no section file is created.
    const CliResult run = Cli({"import", "--section", "1", "--encoding", "utf-8",
                               Scratch("bad.csv", "a,b\r\n\xFF\xFE,x\r\n")});
    EXPECT_EQ(run.status, 2);
    EXPECT_FALSE(fs::exists(SectionFilePath(1)));
}

TEST_F(ExchangeCli, AnImportBeyondTheRecordLimitWritesNothing) {
    // The section already holds one record. kMaxRecordCount more rows make 65536, one over the
    // limit, so the import writes nothing and the file keeps its single record.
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

TEST_F(ExchangeCli, AFileOfMoreRecordsThanASectionHoldsIsRefusedAsItIsRead) {
    std::string csv = "Titel,Text\r\n";
    // The <= writes kMaxRecordCount + 1 rows, one more than a section holds.
    for (std::size_t i = 0; i <= kMaxRecordCount; ++i) {
        csv += "A,B\r\n";
    }
    // Reading stops at the limit: the broken row after it is never reached.
    csv += "\"never closed\r\n";
    const CliResult run = Cli({"import", "--section", "3", Scratch("many.csv", csv)});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("holds more than the 65535 records a section holds"), std::string::npos)
        << run.err.substr(0, 500);
    // The refused import creates no section file at all.
    EXPECT_FALSE(fs::exists(SectionFilePath(3)));
}

TEST_F(ExchangeCli, RestorePutsBackTheExactBytesAndDiffShowsTheChange) {
    // The three contacts make the first file. The second import appends NEU and keeps that first
    // file as history version 1.
    ASSERT_EQ(Cli({"import", "--section", "2", Sample("contacts.vcf")}).status, 0);
    const std::string first = test::ReadFileBytes(SectionFilePath(2));
    ASSERT_EQ(Cli({"import", "--section", "2", Scratch("one.csv", "h\r\nNEU\r\n")}).status, 0);
    const CliResult history = Cli({"history", "--section", "2"});
    EXPECT_NE(history.out.find("1 version in"), std::string::npos) << history.out;
    EXPECT_NE(history.out.find("      3 records"), std::string::npos) << history.out;

    const CliResult diff = Cli({"diff", "--section", "2", "1", "current"});
    ASSERT_EQ(diff.status, 0) << diff.err;
    // NEU is the only difference, numbered 4 after the three contacts, with its empty fields shown
    // as trailing tabs.
    EXPECT_EQ(diff.out, "added   B 4: NEU\t\t\t\t\t\n1 added, 0 removed, 0 changed\n");

    // Restoring version 1 must bring back the exact bytes written by the first import.
    ASSERT_EQ(Cli({"restore", "--section", "2", "1"}).status, 0);
    EXPECT_EQ(test::ReadFileBytes(SectionFilePath(2)), first);
    // The file the restore replaced is kept too.
    EXPECT_EQ(ListHistory(SectionFilePath(2)).size(), 2u);
}

} // namespace
} // namespace q415v
