#include "data/field_list.h"
#include "data/record_store.h"

#include <gtest/gtest.h>

namespace q415v {
namespace {

FieldList Record(std::vector<std::string> fields) {
    FieldList record("AB", "ab");
    record.SetFields(std::move(fields));
    return record;
}

TEST(FieldList, CopiesCarryFieldsOnly) {
    const FieldList original = Record({"x", "y"});
    const FieldList copy(original);
    EXPECT_EQ(copy.Fields(), original.Fields());
    EXPECT_EQ(copy.DeviceTable(), "");
    EXPECT_EQ(copy.PcTable(), "");

    FieldList target("Q", "q");
    target = original;
    EXPECT_EQ(target.Fields(), original.Fields());
    EXPECT_EQ(target.DeviceTable(), "Q");
    EXPECT_EQ(target.PcTable(), "q");
}

TEST(FieldList, FieldAccessIsBounded) {
    FieldList record = Record({"a"});
    record.Append("b");
    ASSERT_NE(record.Field(1), nullptr);
    EXPECT_EQ(*record.Field(1), "b");
    EXPECT_EQ(record.Field(2), nullptr);
    record.RemoveAll();
    EXPECT_EQ(record.Count(), 0u);
}

TEST(RecordStore, KeepsOrderAndChecksIndexes) {
    RecordStore store;
    for (const char* text : {"one", "two", "three"}) {
        store.Append(Record({text}));
    }
    EXPECT_TRUE(store.RemoveAt(1));
    EXPECT_FALSE(store.RemoveAt(2));
    EXPECT_TRUE(store.ReplaceFields(0, Record({"uno", "x"})));
    EXPECT_FALSE(store.ReplaceFields(5, Record({})));
    ASSERT_EQ(store.Count(), 2u);
    EXPECT_EQ(store.Get(0)->Fields(), (std::vector<std::string>{"uno", "x"}));
    EXPECT_EQ(store.Get(1)->Fields(), (std::vector<std::string>{"three"}));
    EXPECT_EQ(store.Get(0)->DeviceTable(), "");
    EXPECT_FALSE(store.Get(2).has_value());
    store.RemoveAll();
    EXPECT_EQ(store.Count(), 0u);
}

} // namespace
} // namespace q415v
