/*
 * Tests DiffRecords, which compares two record lists and returns added, removed and changed
 * entries in store order, with their old and new indexes. The parameterised cases turn each change
 * into the compact text described below. They cover equal, added, removed, changed, emptied and
 * moved records, and one large case checks lists too long to match.
 */
#include "data/record_diff.h"

#include <gtest/gtest.h>

namespace q415v {
namespace {

// Records of one field, one letter each; the changes in a compact form: +B2 added record 2 of
// the new list, -A3 removed record 3 of the old, ~A1B1 changed.
std::vector<FieldList> Records(const std::string& letters) {
    std::vector<FieldList> records;
    for (char letter : letters) {
        FieldList record("", "");
        record.Append(std::string(1, letter));
        records.push_back(record);
    }
    return records;
}

std::string Diff(const std::string& before, const std::string& after) {
    std::string text;
    for (const RecordChange& change : DiffRecords(Records(before), Records(after))) {
        // Indexes are zero-based in each change and printed one-based.
        const std::string a = "A" + std::to_string(change.oldIndex + 1);
        const std::string b = "B" + std::to_string(change.newIndex + 1);
        // An added entry prints only its new index, a removed one only its old index, and a change
        // prints both.
        text += change.kind == RecordChangeKind::added     ? "+" + b
                : change.kind == RecordChangeKind::removed ? "-" + a
                                                           : "~" + a + b;
        text += " ";
    }
    return text;
}

struct DiffCase {
    const char* name;
    const char* before;
    const char* after;
    const char* changes;
};

void PrintTo(const DiffCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordDiff : public ::testing::TestWithParam<DiffCase> {};

TEST_P(RecordDiff, ListsChangesInStoreOrder) {
    EXPECT_EQ(Diff(GetParam().before, GetParam().after), GetParam().changes);
}

// A moved record appears as a removal at its old place and an addition at its new one, and an edit
// next to an insertion or deletion pairs the first differing records as a change.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordDiff,
    ::testing::Values(DiffCase{"Same", "ABC", "ABC", ""},
                      DiffCase{"AddedAtTheEnd", "AB", "ABC", "+B3 "},
                      DiffCase{"RemovedInTheMiddle", "ABC", "AC", "-A2 "},
                      DiffCase{"ChangedInPlace", "ABC", "AXC", "~A2B2 "},
                      DiffCase{"ChangedAndAdded", "ABC", "AXYC", "~A2B2 +B3 "},
                      DiffCase{"ChangedAndRemoved", "ABCD", "AXD", "~A2B2 -A3 "},
                      DiffCase{"EverythingNew", "", "AB", "+B1 +B2 "},
                      DiffCase{"EverythingGone", "AB", "", "-A1 -A2 "},
                      DiffCase{"MovedRecord", "ABC", "BCA", "-A1 +B3 "}),
    [](const ::testing::TestParamInfo<DiffCase>& info) { return std::string(info.param.name); });

TEST(RecordDiffLarge, ListsTooLongToMatchAreComparedByPosition) {
    std::vector<FieldList> before;
    std::vector<FieldList> after;
    // Each side holds 5000 records, and the new list replaces all but the first and last.
    for (int i = 0; i < 5000; ++i) {
        FieldList record("", "");
        record.Append(std::to_string(i));
        before.push_back(record);
        record.RemoveAll();
        record.Append(i == 0 || i == 4999 ? std::to_string(i) : "new" + std::to_string(i));
        after.push_back(record);
    }
    const std::vector<RecordChange> changes = DiffRecords(before, after);
    // Records 2 to 4999 differ, 4998 in all; each is reported as one change at its position, since
    // pairs of removals and additions would make the count larger.
    ASSERT_EQ(changes.size(), 4998u);
    EXPECT_EQ(changes.front().kind, RecordChangeKind::changed);
    EXPECT_EQ(changes.front().oldIndex, 1u);
    EXPECT_EQ(changes.back().newIndex, 4998u);
}

} // namespace
} // namespace q415v
