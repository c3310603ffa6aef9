#include "data/field_list.h"
#include "data/section_file.h"
#include "data/section_io.h"
#include "data/sections.h"
#include "tests/support/test_env.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace q415v {
namespace {

using Fields = std::vector<std::string>;

const DateLocale kLocales[] = {{"0", "0"}, {"1", "1"}, {"2", "0"}, {"2", "1"}};

std::string Header(int selector, std::size_t count) {
    const SectionHeader header =
        MakeSectionHeader(FileSectionCode(selector), static_cast<std::uint16_t>(count));
    return std::string(header.begin(), header.end());
}

// One record as a file holds it: length byte, per-record byte, fields, closing 0x00.
std::string Record(const Fields& fields, char perRecord = '\x00') {
    std::string body;
    for (const std::string& field : fields) {
        body += field + '\xF0';
    }
    body.back() = '\x00';
    return std::string(1, static_cast<char>(body.size() + 1)) + perRecord + body;
}

struct UneditedCase {
    const char* name;
    int selector;
    std::string record;     // as the file holds it
    std::string saved = {}; // as a save writes it; empty: the same bytes
};

void PrintTo(const UneditedCase& c, std::ostream* os) {
    *os << c.name;
}

// Loaded with the shipped code tables in every locale and saved with no edit.
class UneditedSave : public ::testing::TestWithParam<UneditedCase> {
protected:
    void SetUp() override {
        test::WriteUserProfile("");
        std::filesystem::copy_file(Q415V_SHIPPED_PROFILE, ShippedCopy(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void TearDown() override { std::filesystem::remove(ShippedCopy()); }
    static std::string ShippedCopy() { return test::ScratchDir() + "/resources/q415v.ini"; }
};

TEST_P(UneditedSave, GivesBackTheBytesItCameWith) {
    const UneditedCase& c = GetParam();
    ASSERT_GT(FieldList().PcTable().size(), 26u) << "the shipped tables are in use";
    const std::string path = test::ScratchDir() + "/unedited";
    const std::string bytes = Header(c.selector, 1) + c.record;
    const std::string saved = Header(c.selector, 1) + (c.saved.empty() ? c.record : c.saved);
    for (const DateLocale& locale : kLocales) {
        test::WriteFileBytes(path, bytes);
        RecordStore store;
        ASSERT_EQ(LoadSectionFileAt(path, c.selector, store, locale), LoadResult::loaded);
        ASSERT_TRUE(SaveSectionFileAt(path, c.selector, store, locale));
        EXPECT_EQ(test::ReadFileBytes(path), saved) << locale.dateOrder << locale.timeFormat;
    }
}

const UneditedCase kUneditedCases[] = {
    // Date and time fields that are no device date or time keep their bytes.
    {"LongScheduleDate", 5, Record({"\x31\x35\x16\x28\x11", "\x21\x41", "\x21\x41", "T", "\x21"})},
    {"ShortAccountDate", 8, Record({"\x31\x35\x16", "A", "B", "C", "D"})},
    {"TextAsAnniversaryDate", 4, Record({"\x13\x3A\xF7LEAP", "X"})},
    {"EmptyAnniversaryDate", 4, Record({"", "X"})},
    {"EmptyScheduleTimes", 5, Record({"\x31\x35\x16\x28", "", "", "T", ""})},
    {"LongAndShortTimes", 5, Record({"\x31\x35\x16\x28", "\x21\x41\x11", "\x21", "T", "\x34\x6A"})},
    // Text keeps every LF but the one the PC form puts after a CR.
    {"CrLfInAMemo", 3, Record({"TITLE", "A\r\nB"})},
    {"LfAfterALineBreak", 1, Record({"A\rB", "C\nD", "\n", "E\r\n\rF", "G"})},
    // What every save does.
    {"PerRecordByteBecomesZero", 3, Record({"A", "B"}, '\x07'), Record({"A", "B"})},
    {"FieldEndsAtItsFirstZero", 3,
     std::string("\x07\x00"
                 "A\x00Z\xF0"
                 "B\x00",
                 8),
     Record({"A", "B"})},
    {"ClosingZeroIsAdded", 3,
     std::string("\x04\x00"
                 "A\xF0"
                 "B",
                 5),
     Record({"A", "B"})},
    {"ExactlyNFields", 5, Record({"\x31\x35\x16\x28", "\x21\x41"}),
     Record({"\x31\x35\x16\x28", "\x21\x41", "", "", ""})},
};

INSTANTIATE_TEST_SUITE_P(Shapes, UneditedSave, ::testing::ValuesIn(kUneditedCases),
                         [](const ::testing::TestParamInfo<UneditedCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace q415v
