/*
 * Tests FieldList, which keeps a record's fields in one buffer beside a device table and a PC
 * table. It also tests FieldListBuilder, which gathers fields before handing them over, and
 * RecordStore, an ordered list of records with checked indexes. A parameterised suite applies one
 * change per case. It then checks that the fields, the count, every Field() and SameFields agree
 * with a record built directly from the expected strings.
 */
#include "data/field_list.h"
#include "data/record_store.h"

#include <functional>
#include <gtest/gtest.h>

namespace q415v {
namespace {

// Every test record carries the tables "AB" and "ab", so copies and stored records can show
// whether the tables came along.
FieldList Record(std::vector<std::string> fields) {
    FieldList record("AB", "ab");
    record.SetFields(std::move(fields));
    return record;
}

TEST(FieldList, CopiesCarryFieldsOnly) {
    const FieldList original = Record({"x", "y"});
    // Copy construction takes the fields but leaves both tables empty.
    const FieldList copy(original);
    EXPECT_EQ(copy.Fields(), original.Fields());
    EXPECT_EQ(copy.DeviceTable(), "");
    EXPECT_EQ(copy.PcTable(), "");

    FieldList target("Q", "q");
    // Assignment replaces only the fields; the target keeps its own tables.
    target = original;
    EXPECT_EQ(target.Fields(), original.Fields());
    EXPECT_EQ(target.DeviceTable(), "Q");
    EXPECT_EQ(target.PcTable(), "q");
}

TEST(FieldList, FieldAccessIsBounded) {
    FieldList record = Record({"a"});
    record.Append("b");
    ASSERT_EQ(record.Count(), 2u);
    EXPECT_EQ(record.Field(1), "b");
    // An index past the end reads as empty text rather than failing.
    EXPECT_EQ(record.Field(2), "");
    record.RemoveAll();
    EXPECT_EQ(record.Count(), 0u);
}

// The one buffer of a record's fields: each change gives the fields as separate strings would.
struct BufferCase {
    const char* name;
    std::vector<std::string> fields;
    std::function<void(FieldList&)> change;
    std::vector<std::string> expected;
};

void PrintTo(const BufferCase& c, std::ostream* os) {
    *os << c.name;
}

class FieldBufferTest : public ::testing::TestWithParam<BufferCase> {};

TEST_P(FieldBufferTest, MatchesSeparateStrings) {
    FieldList record = Record(GetParam().fields);
    GetParam().change(record);
    EXPECT_EQ(record.Fields(), GetParam().expected);
    ASSERT_EQ(record.Count(), GetParam().expected.size());
    for (std::size_t i = 0; i < record.Count(); ++i) {
        EXPECT_EQ(record.Field(i), GetParam().expected[i]) << i;
    }
    // Reading one past the last field also gives empty text.
    EXPECT_EQ(record.Field(record.Count()), "");
    // The same fields however they were made.
    EXPECT_TRUE(record.SameFields(Record(GetParam().expected)));
}

const std::string kLongest(254, 'A');
// More than 16 bits can count, as an import or an edit may hand over before the save refuses it.
const std::string kHuge(70000, 'B');

// Cases cover empty and absent fields, a field growing and shrinking inside the buffer, and
// writing past the end, which pads with empty fields. Others take values from the record's own
// fields. Change applies several edits at once, and the last edit for an index wins. ToDeviceText
// drops the LF after a CR only in the fields it covers. ToPcText turns A and B into a and b,
// matching the tables, and widens CR to CR LF.
INSTANTIATE_TEST_SUITE_P(
    Changes, FieldBufferTest,
    ::testing::Values(
        BufferCase{"emptyFields", {"", "", ""}, [](FieldList&) {}, {"", "", ""}},
        BufferCase{"noFields", {}, [](FieldList&) {}, {}},
        BufferCase{"longestAndHuge", {kLongest, kHuge}, [](FieldList&) {}, {kLongest, kHuge}},
        BufferCase{"longer",
                   {"a", "bb", "c"},
                   [](FieldList& r) { r.SetField(1, "BBBBBB"); },
                   {"a", "BBBBBB", "c"}},
        BufferCase{"shorter",
                   {"a", "bbbbbb", "c"},
                   [](FieldList& r) { r.SetField(1, ""); },
                   {"a", "", "c"}},
        BufferCase{"firstAndLast",
                   {"a", "b", "c"},
                   [](FieldList& r) {
                       r.SetField(0, "AA");
                       // In the same call that changes field 0, field 2 grows past what 16 bits
                       // can count.
                       r.SetField(2, kHuge);
                   },
                   {"AA", "b", kHuge}},
        BufferCase{
            "beyondTheLast", {"a"}, [](FieldList& r) { r.SetField(3, "d"); }, {"a", "", "", "d"}},
        BufferCase{"fromItsOwnField",
                   {"a", "b"},
                   [](FieldList& r) { r.SetField(0, r.Field(1)); },
                   {"b", "b"}},
        BufferCase{"severalAtOnceLastWins",
                   {"a", "b", "c"},
                   [](FieldList& r) {
                       // Index 2 is set twice and Z, the later value, wins; index 4 lies past the
                       // end, so field 3 is padded with an empty field.
                       const FieldChange changes[] = {{2, "C"}, {0, "A"}, {2, "Z"}, {4, "E"}};
                       r.Change(changes);
                   },
                   {"A", "b", "Z", "", "E"}},
        BufferCase{"swapOwnFieldsAtOnce",
                   {"first", "b", "third"},
                   [](FieldList& r) {
                       // Each field must end up with the other's old text, so the first edit must
                       // not disturb the value used by the second.
                       const FieldChange changes[] = {{0, r.Field(2)}, {2, r.Field(0)}};
                       r.Change(changes);
                   },
                   {"third", "b", "first"}},
        BufferCase{"appendToEmpty", {}, [](FieldList& r) { r.Append(""); }, {""}},
        BufferCase{"lfAfterCrDroppedInPlace",
                   {"A\r\nB", "\r\n", "C\r\nD"},
                   [](FieldList& r) { r.ToDeviceText(3, 2); },
                   {"A\rB", "\r", "C\r\nD"}},
        BufferCase{"shortRecordToPc", {"A\rB"}, [](FieldList& r) { r.ToPcText(1, 5); }, {"a\r\nb"}},
        BufferCase{"emptyRecordToDevice", {}, [](FieldList& r) { r.ToDeviceText(1, 5); }, {}}),
    [](const ::testing::TestParamInfo<BufferCase>& info) { return info.param.name; });

TEST(FieldList, BuilderGathersFieldsInOneBuffer) {
    FieldListBuilder built;
    built.Text() = "ONE";
    built.EndField();
    // Each EndField closes the current text as a field; this second call, with nothing added,
    // gives an empty field.
    built.EndField();
    built.Text() += "TWO";
    built.EndField();
    FieldList record = Record({"old"});
    // SetFields replaces the old field entirely.
    record.SetFields(built);
    EXPECT_EQ(record.Fields(), (std::vector<std::string>{"ONE", "", "TWO"}));
    built.Clear();
    record.SetFields(built);
    EXPECT_EQ(record.Count(), 0u);
    EXPECT_TRUE(record.SameFields(Record({})));
    // A trailing empty field still counts, so these two records differ.
    EXPECT_FALSE(Record({"a", ""}).SameFields(Record({"a"})));
}

TEST(RecordStore, KeepsOrderAndChecksIndexes) {
    RecordStore store;
    for (const char* text : {"one", "two", "three"}) {
        store.Append(Record({text}));
    }
    EXPECT_TRUE(store.RemoveAt(1));
    // After one removal only indexes 0 and 1 remain, so index 2 is out of range.
    EXPECT_FALSE(store.RemoveAt(2));
    // ReplaceFields accepts a record with a different field count.
    EXPECT_TRUE(store.ReplaceFields(0, Record({"uno", "x"})));
    EXPECT_FALSE(store.ReplaceFields(5, Record({})));
    ASSERT_EQ(store.Count(), 2u);
    EXPECT_EQ(store.Get(0)->Fields(), (std::vector<std::string>{"uno", "x"}));
    EXPECT_EQ(store.Get(1)->Fields(), (std::vector<std::string>{"three"}));
    // The stored record shows an empty device table, although the appended records had "AB".
    EXPECT_EQ(store.Get(0)->DeviceTable(), "");
    EXPECT_FALSE(store.Get(2).has_value());
    store.RemoveAll();
    EXPECT_EQ(store.Count(), 0u);
}

} // namespace
} // namespace q415v
