#include "exchange/csv.h"

#include <gtest/gtest.h>

namespace q415v {
namespace {

constexpr int kMemo = 3;

std::vector<ImportedRecord> Read(std::string_view csv, CsvReading& reading) {
    std::vector<ImportedRecord> read;
    EXPECT_TRUE(ReadCsv(csv, kMemo, {{"Titel", "Text"}}, 100, read, reading));
    return read;
}

TEST(Csv, FieldsWithSeparatorsQuotesOrLineBreaksAreQuoted) {
    EXPECT_EQ(CsvRow({"plain", "a,b", "say \"hi\"", "two\nlines", "x;y"}),
              "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\",\"x;y\"\r\n");
}

TEST(Csv, WrittenRecordsReadBackWithTheLinesTheyStartOn) {
    const std::vector<ExchangeFields> written{{"a,b", "two\nlines"}, {"c", "d"}};
    CsvReading reading;
    const std::vector<ImportedRecord> read =
        Read(CsvRow({"Titel", "Text"}) + CsvRow(written[0]) + CsvRow(written[1]), reading);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].fields, written[0]);
    EXPECT_EQ(read[0].line, 2u);
    EXPECT_EQ(read[1].fields, written[1]);
    EXPECT_EQ(read[1].line, 4u);
}

TEST(Csv, AQuotedFieldThatNeverEndsIsRefused) {
    std::vector<ImportedRecord> read;
    CsvReading reading;
    EXPECT_FALSE(ReadCsv("A,B\r\n\"open,field\r\n", kMemo, {}, 100, read, reading));
}

struct SeparatorCase {
    const char* name;
    const char* csv;
    char separator;
};

// German Excel writes semicolons, Excel for Mac ends rows with a lone CR, tab-separated text
// comes from copying a spreadsheet; blank rows are skipped in each.
const SeparatorCase kSeparators[] = {
    {"Semicolon", "Text;Titel\r\n\r\nb;a\r\n", ';'},
    {"LoneCr", "Text,Titel\r\rb,a\r", ','},
    {"Tab", "Text\tTitel\n\nb\ta\n\n", '\t'},
};

class CsvSeparator : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(CsvSeparator, IsDetectedAndColumnsFollowTheHeader) {
    CsvReading reading;
    const std::vector<ImportedRecord> read = Read(GetParam().csv, reading);
    EXPECT_EQ(reading.separator, GetParam().separator);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].fields, (ExchangeFields{"a", "b"}));
    EXPECT_EQ(read[0].line, 3u);
}

INSTANTIATE_TEST_SUITE_P(Csv, CsvSeparator, ::testing::ValuesIn(kSeparators),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Csv, WithoutKnownHeadersColumnsGoByPositionAndTheReportSaysSo) {
    CsvReading reading;
    const std::vector<ImportedRecord> read = Read("x,y,z\r\na,b,c\r\n", reading);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].fields, (ExchangeFields{"a", "b"}));
    EXPECT_EQ(read[0].notes,
              std::vector<std::string>{"column 3 \"c\" not kept: the section has 2 fields"});
    EXPECT_EQ(reading.notes.back(),
              "no known column names in the header row: columns taken by position");
}

TEST(Csv, ReadingStopsAtTheLimit) {
    std::vector<ImportedRecord> read;
    CsvReading reading;
    ASSERT_TRUE(ReadCsv("Titel,Text\r\na,b\r\nc,d\r\ne,f\r\n", kMemo, {}, 2, read, reading));
    EXPECT_EQ(read.size(), 2u);
}

} // namespace
} // namespace q415v
