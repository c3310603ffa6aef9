/*
 * Writes and reads a section file through the same store and section file calls the program uses.
 * Tests can thus set up and inspect files as plain lists of fields.
 */
#include "tests/support/section_records.h"

#include "data/record_store.h"
#include "data/section_file.h"
#include "data/section_io.h"
#include "platform/date_locale.h"

#include <gtest/gtest.h>

namespace q415v::test {

void WriteSectionRecords(int selector, const Records& records) {
    RecordStore store;
    for (const auto& fields : records) {
        FieldList record{std::string(), std::string()};
        record.SetFields(fields);
        store.Append(record);
    }
    // ASSERT inside a void helper only returns from the helper; the calling test keeps running
    // unless it checks for fatal failures.
    ASSERT_TRUE(SaveSectionFileAt(SectionFilePath(selector), selector, store, UserDateLocale()));
}

Records ReadSectionRecords(int selector) {
    RecordStore store;
    // A result other than a full load is recorded as a test failure, but the store's records are
    // still returned.
    EXPECT_EQ(LoadSectionFileAt(SectionFilePath(selector), selector, store, UserDateLocale()),
              LoadResult::loaded);
    Records records;
    for (const FieldList& record : store.Records()) {
        records.push_back(record.Fields());
    }
    return records;
}

} // namespace q415v::test
