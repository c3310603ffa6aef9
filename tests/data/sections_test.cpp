/*
 * Checks the per-section tables for selectors 1 to 11: field counts, zero-based file codes, which
 * sections hold dates or are read-only, which fields are converted text, and the mapping between
 * Section names and selectors. The last test moves a global current selector, so it ends by
 * setting it back to 1.
 */
#include "data/sections.h"

#include <gtest/gtest.h>

namespace q415v {
namespace {

TEST(Sections, FieldCountsAndFileCodes) {
    // counts[selector - 1] is the expected count, so selector 2 expects 6 fields and selector 3
    // expects 2.
    const std::size_t counts[] = {5, 6, 2, 2, 5, 4, 5, 5, 5, 2, 2};
    for (int selector = 1; selector <= 11; ++selector) {
        EXPECT_EQ(SectionFieldCount(selector), counts[selector - 1]) << selector;
        EXPECT_EQ(FileSectionCode(selector), selector - 1);
    }
}

TEST(Sections, DatedAndReadOnlySections) {
    for (int selector = 1; selector <= 11; ++selector) {
        // Dated sections are 4, 5, 7, 8 and 9, and read-only ones are 6 to 9, so 6 is read-only
        // but has no dates.
        const bool dated = selector == 4 || selector == 5 || (selector >= 7 && selector <= 9);
        EXPECT_EQ(IsDatedSection(selector), dated) << selector;
        EXPECT_EQ(IsReadOnlySection(selector), selector >= 6 && selector <= 9) << selector;
    }
}

TEST(Sections, ConvertedFieldsAreTheTextFields) {
    EXPECT_FALSE(IsConvertedField(4, 0));
    EXPECT_TRUE(IsConvertedField(4, 1));
    for (std::size_t field = 0; field < 5; ++field) {
        EXPECT_EQ(IsConvertedField(5, field), field == 3) << field;
        EXPECT_EQ(IsConvertedField(7, field), field != 0) << field;
        EXPECT_TRUE(IsConvertedField(1, field));
    }
    EXPECT_EQ(SectionFieldKind(5, 4), FieldKind::time);
}

TEST(Sections, NamesAreTheirSelectors) {
    EXPECT_EQ(SelectorOf(Section::personalPhoneBook), 1);
    EXPECT_EQ(SelectorOf(Section::schedule), 5);
    EXPECT_EQ(SelectorOf(Section::russianDictionary), kLastSelector);
    EXPECT_EQ(SectionOf(4), Section::anniversaries);
}

TEST(Sections, CurrentSelectorAcceptsOnlyOneToEleven) {
    EXPECT_TRUE(SetCurrentSectionSelector(11));
    EXPECT_FALSE(SetCurrentSectionSelector(0));
    EXPECT_FALSE(SetCurrentSectionSelector(12));
    // The refused 0 and 12 leave the earlier 11 in place.
    EXPECT_EQ(CurrentSectionSelector(), 11);
    EXPECT_TRUE(SetCurrentSectionSelector(1));
}

} // namespace
} // namespace q415v
