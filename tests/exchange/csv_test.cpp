/*
 * Checks CsvRow's quoting and ReadCsv's reading into the memo section, whose two fields are named
 * Titel and Text. Read passes those names as the known headers, collects records and file notes
 * through an ImportSink that stops after limit records, and expects ReadCsv to report success.
 * Other tests cover refusal of a quoted field that never closes, detection of the separator and
 * row ending, columns taken by position when no header name is known, and early stopping.
 */
#include "exchange/csv.h"

#include <gtest/gtest.h>

namespace q415v {
namespace {

constexpr int kMemo = 3;

// The records of a CSV text and the notes about the file.
std::vector<ImportedRecord> Read(std::string_view csv, std::vector<std::string>& notes,
                                 std::size_t limit = 100) {
    std::vector<ImportedRecord> read;
    const ImportSink sink{[&](const std::string& note) { notes.push_back(note); },
                          [&](ImportedRecord&& record) {
                              read.push_back(std::move(record));
                              return read.size() < limit;
                          }};
    EXPECT_TRUE(ReadCsv(csv, kMemo, {{"Titel", "Text"}}, sink));
    return read;
}

TEST(Csv, FieldsWithSeparatorsQuotesOrLineBreaksAreQuoted) {
    // Fields containing a comma, quote, line break or semicolon are quoted, with inner quotes
    // doubled. A bare LF inside a field is written as CRLF, and each row ends in CRLF.
    EXPECT_EQ(CsvRow({"plain", "a,b", "say \"hi\"", "two\nlines", "x;y"}),
              "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\",\"x;y\"\r\n");
}

TEST(Csv, WrittenRecordsReadBackWithTheLinesTheyStartOn) {
    const std::vector<ExchangeFields> written{{"a,b", "two\nlines"}, {"c", "d"}};
    std::vector<std::string> notes;
    const std::vector<ImportedRecord> read =
        Read(CsvRow({"Titel", "Text"}) + CsvRow(written[0]) + CsvRow(written[1]), notes);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].fields, written[0]);
    EXPECT_EQ(read[0].line, 2u);
    EXPECT_EQ(read[1].fields, written[1]);
    EXPECT_EQ(read[1].line, 4u);
}

TEST(Csv, AQuotedFieldThatNeverEndsIsRefused) {
    const ImportSink sink{[](const std::string&) {}, [](ImportedRecord&&) { return true; }};
    EXPECT_FALSE(ReadCsv("A,B\r\n\"open,field\r\n", kMemo, {}, sink));
}

struct SeparatorCase {
    const char* name;
    const char* csv;
    const char* separator; // as the report names it
};

void PrintTo(const SeparatorCase& c, std::ostream* os) {
    *os << c.name;
}

// German Excel writes semicolons, Excel for Mac ends rows with a lone CR, tab-separated text
// comes from copying a spreadsheet; blank rows are skipped in each.
const SeparatorCase kSeparators[] = {
    {"Semicolon", "Text;Titel\r\n\r\nb;a\r\n", "\";\""},
    {"LoneCr", "Text,Titel\r\rb,a\r", "\",\""},
    {"Tab", "Text\tTitel\n\nb\ta\n\n", "TAB"},
};

class CsvSeparator : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(CsvSeparator, IsDetectedAndColumnsFollowTheHeader) {
    std::vector<std::string> notes;
    const std::vector<ImportedRecord> read = Read(GetParam().csv, notes);
    // The first file note names the separator that was detected.
    EXPECT_EQ(notes.front(), std::string("columns separated by ") + GetParam().separator);
    ASSERT_EQ(read.size(), 1u);
    // The header lists Text before Titel, so columns map by name: a comes from the Titel column
    // and b from the Text column, giving {"a", "b"} in section order.
    EXPECT_EQ(read[0].fields, (ExchangeFields{"a", "b"}));
    EXPECT_EQ(read[0].line, 3u);
}

INSTANTIATE_TEST_SUITE_P(Csv, CsvSeparator, ::testing::ValuesIn(kSeparators),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Csv, WithoutKnownHeadersColumnsGoByPositionAndTheReportSaysSo) {
    std::vector<std::string> notes;
    const std::vector<ImportedRecord> read = Read("x,y,z\r\na,b,c\r\n", notes);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].fields, (ExchangeFields{"a", "b"}));
    // The surplus third column is reported on the record, and the fallback to positions is
    // reported on the file.
    EXPECT_EQ(read[0].notes,
              std::vector<std::string>{"column 3 \"c\" not kept: the section has 2 fields"});
    EXPECT_EQ(notes.back(), "no known column names in the header row: columns taken by position");
}

TEST(Csv, ReadingStopsWhenTheSinkSaysSo) {
    std::vector<std::string> notes;
    EXPECT_EQ(Read("Titel,Text\r\na,b\r\nc,d\r\ne,f\r\n", notes, 2).size(), 2u);
}

} // namespace
} // namespace q415v
