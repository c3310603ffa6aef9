#include "exchange/csv.h"

#include <gtest/gtest.h>

namespace q415v {
namespace {

TEST(Csv, FieldsWithSeparatorsQuotesOrLineBreaksAreQuoted) {
    const std::string csv =
        WriteCsv({{"plain", "a,b", "say \"hi\"", "two\nlines"}}, {"A", "B", "C", "D"});
    EXPECT_EQ(csv, "A,B,C,D\r\nplain,\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\"\r\n");
}

TEST(Csv, WrittenRecordsReadBackWithTheLinesTheyStartOn) {
    const std::vector<ExchangeFields> written{{"a,b", "two\nlines"}, {"c", "d"}};
    std::vector<ImportedRecord> read;
    ASSERT_TRUE(ReadCsv(WriteCsv(written, {"A", "B"}), 2, read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].fields, written[0]);
    EXPECT_EQ(read[0].line, 2u);
    EXPECT_EQ(read[1].fields, written[1]);
    EXPECT_EQ(read[1].line, 4u);
}

TEST(Csv, AQuotedFieldThatNeverEndsIsRefused) {
    std::vector<ImportedRecord> read;
    EXPECT_FALSE(ReadCsv("A,B\r\n\"open,field\r\n", 2, read));
}

} // namespace
} // namespace q415v
