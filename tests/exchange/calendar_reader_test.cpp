/*
 * Runs iCalendar text through ReadCalendar for the schedule section and checks the records, their
 * notes, the file-level notes and the problem text. ReadAll collects everything through an
 * ImportSink whose record callback returns false once limit records are held, which tells the
 * reader to stop. Read also expects no problem. The tests cover what an event loses when it
 * becomes one five-field record, which TZID values are turned into local time, refusal of deep
 * nesting before any record is delivered, and early stopping.
 */
#include "exchange/calendar_reader.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace q415v {
namespace {

// Schedule records hold date, start, end, summary and reminder time, in the order the expected
// fields below show.
constexpr int kSchedule = 5;

// The records of a calendar, at most limit of them, the notes about the file and the problem.
std::vector<ImportedRecord> ReadAll(const std::string& text, std::vector<std::string>& notes,
                                    std::string& problem, std::size_t limit = 100) {
    std::vector<ImportedRecord> records;
    const ImportSink sink{[&](const std::string& note) { notes.push_back(note); },
                          [&](ImportedRecord&& record) {
                              records.push_back(std::move(record));
                              // With limit 3 the third push returns false, because 3 < 3 fails, so
                              // the reader stops at three records.
                              return records.size() < limit;
                          }};
    // The problem is cleared first so that text left over from an earlier read is not taken for
    // this one's.
    problem.clear();
    ReadCalendar(text, kSchedule, sink, problem);
    return records;
}

std::vector<ImportedRecord> Read(const std::string& text, std::vector<std::string>& notes) {
    std::string problem;
    std::vector<ImportedRecord> records = ReadAll(text, notes, problem);
    EXPECT_EQ(problem, "");
    return records;
}

TEST(CalendarReader, EveryLossOfAnEventIsListed) {
    const std::string text = "BEGIN:VCALENDAR\r\n"
                             "BEGIN:VEVENT\r\n"
                             "UID:x\r\n"
                             "DTSTART:20240517T093000\r\n"
                             "DTEND:20240519T110000\r\n"
                             "RRULE:FREQ=WEEKLY;COUNT=4\r\n"
                             "SUMMARY:Messe\r\n"
                             "LOCATION:Halle 3\r\n"
                             "BEGIN:VALARM\r\n"
                             "ACTION:DISPLAY\r\n"
                             "TRIGGER:-PT15M\r\n"
                             "END:VALARM\r\n"
                             "BEGIN:VALARM\r\n"
                             "ACTION:DISPLAY\r\n"
                             "TRIGGER:-P1D\r\n"
                             "END:VALARM\r\n"
                             "END:VEVENT\r\n"
                             "END:VCALENDAR\r\n";
    std::vector<std::string> notes;
    const std::vector<ImportedRecord> records = Read(text, notes);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].line, 2u);
    // The end is 23:59 because the event runs until 19 May and only its first day is kept. The
    // reminder 09:15 is the 09:30 start minus the first alarm's 15 minutes.
    EXPECT_EQ(records[0].fields,
              (ExchangeFields{"2024-05-17", "09:30", "23:59", "Messe", "09:15"}));
    EXPECT_EQ(records[0].notes,
              (std::vector<std::string>{
                  "RRULE \"FREQ=WEEKLY;COUNT=4\": repeats; only the first date kept",
                  "LOCATION \"Halle 3\" not kept: the section has no field for it",
                  "lasts until 2024-05-19: only 2024-05-17 kept, ending at 23:59",
                  "alarm 2 (TRIGGER \"-P1D\") not kept: the section keeps one reminder"}));
    // Every loss is attached to the record itself, and none is reported against the file as a
    // whole.
    EXPECT_TRUE(notes.empty());
}

TEST(CalendarReader, AnAlarmOnTheDayBeforeIsSaid) {
    std::vector<std::string> notes;
    const std::vector<ImportedRecord> records =
        Read("BEGIN:VEVENT\r\nDTSTART:20240517T093000\r\nSUMMARY:A\r\nBEGIN:VALARM\r\n"
             "ACTION:DISPLAY\r\nTRIGGER:-P1D\r\nEND:VALARM\r\nEND:VEVENT\r\n",
             notes);
    ASSERT_EQ(records.size(), 1u);
    // A trigger one day earlier cannot fall on the event's date, so the reminder becomes the 09:30
    // start and a note says so.
    EXPECT_EQ(records[0].notes, std::vector<std::string>{"alarm 1 (TRIGGER \"-P1D\") is on another "
                                                         "day: kept as 09:30 on the day of the "
                                                         "event"});
}

struct ZoneCase {
    const char* name;
    const char* tzid;
    // Expected field 1 after conversion with TZ set to Berlin: 09:00 in New York in May is 15:00
    // in Berlin (UTC-4 against UTC+2).
    const char* start; // local time in Berlin
    bool floating;
};

void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << c.name;
}

// Only names of the system's zone database reach libical; a path never does.
const ZoneCase kZones[] = {
    {"NewYork", "America/New_York", "15:00", false},
    {"Traversal", "../../../../etc/passwd", "09:00", true},
    {"AbsolutePath", "/etc/shadow", "09:00", true},
    {"Folder", "America", "09:00", true},
    {"Unknown", "Eastern Standard Time", "09:00", true},
};

class CalendarZone : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(CalendarZone, TimesBecomeLocalOnlyThroughSystemZones) {
    setenv("TZ", "Europe/Berlin", 1);
    std::vector<std::string> notes;
    const std::vector<ImportedRecord> records =
        Read(std::string("BEGIN:VEVENT\r\nDTSTART;TZID=\"") + GetParam().tzid +
                 "\":20240517T090000\r\nSUMMARY:A\r\nEND:VEVENT\r\n",
             notes);
    // TZ is unset before the assertions, so a failing ASSERT cannot leave it changed for later
    // tests.
    unsetenv("TZ");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].fields[1], GetParam().start);
    // A rejected zone leaves the time as written (09:00), and the first note says the name is not
    // in the system's database.
    EXPECT_EQ(!records[0].notes.empty() &&
                  records[0].notes[0].find("is no zone of the system's zone database") !=
                      std::string::npos,
              GetParam().floating);
}

INSTANTIATE_TEST_SUITE_P(Tzid, CalendarZone, ::testing::ValuesIn(kZones),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CalendarReader, NestingDeeperThanAnyCalendarIsRefusedBeforeParsing) {
    std::string text = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20240517T090000\r\n";
    for (int i = 0; i < 100000; ++i) {
        text += "BEGIN:X\r\n";
    }
    std::vector<std::string> notes;
    std::string problem;
    EXPECT_TRUE(ReadAll(text, notes, problem).empty());
    EXPECT_EQ(problem, "components nested deeper than 64 (line 66)");
}

TEST(CalendarReader, ReadingStopsWhenTheSinkSaysSo) {
    std::string text = "BEGIN:VCALENDAR\r\n";
    for (int i = 0; i < 10; ++i) {
        text += "BEGIN:VEVENT\r\nDTSTART:20240517T090000\r\nSUMMARY:A\r\nEND:VEVENT\r\n";
    }
    std::vector<std::string> notes;
    std::string problem;
    // There are ten events, but the sink stops the reader after the third.
    EXPECT_EQ(ReadAll(text + "END:VCALENDAR\r\n", notes, problem, 3).size(), 3u);
}

} // namespace
} // namespace q415v
