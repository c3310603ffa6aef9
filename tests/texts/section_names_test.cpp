/*
 * Checks how section names and field captions are keyed and where their text comes from. Sections
 * 1 to 9 and their fields map to numeric profile keys. Sections 10 and 11 have no key and take
 * their names and captions from the compiled-in caption tables instead.
 */
#include "tests/support/temp_profile.h"
#include "texts/caption_tables.h"
#include "texts/section_names.h"
#include "texts/ui_texts.h"

#include <gtest/gtest.h>

namespace q415v {
namespace {

TEST(SectionNames, TextKeysOfNamesAndFieldCaptions) {
    EXPECT_EQ(SectionNameKey(1), "1");
    EXPECT_EQ(SectionNameKey(9), "9");
    // Past section 9 there is no profile key, so the key comes back empty.
    EXPECT_EQ(SectionNameKey(10), "");
    // Field keys are 300 plus ten per section after the first plus the field: section 2 field 5
    // gives 300 + 10 + 5 = 315, and section 9 field 4 gives 300 + 80 + 4 = 384.
    EXPECT_EQ(FieldCaptionKey(1, 0), "300");
    EXPECT_EQ(FieldCaptionKey(2, 5), "315");
    EXPECT_EQ(FieldCaptionKey(9, 4), "384");
    EXPECT_EQ(FieldCaptionKey(10, 0), "");
    EXPECT_EQ(FieldCaptionKey(11, 1), "");
}

// Sections 1 to 9 are named by the profile, the user dictionaries by the compiled-in captions.
TEST(SectionNames, ComeFromTheProfileOrTheCaptionTables) {
    // Keys 3 and 344 are SectionNameKey(3) and FieldCaptionKey(5, 4), which is 300 + 40 + 4. Each
    // language section gets a different value, so a lookup in the wrong section would show.
    test::ResetUserProfile("[germanbased]\n3=Notizen\n344=Erinnerung\n"
                           "[russian]\n3=Zametki\n344=Napominanie\n");
    for (const InterfaceLanguage language :
         {InterfaceLanguage::germanBased, InterfaceLanguage::russian}) {
        EXPECT_EQ(SectionName(3, language), UiText(language, "3"));
        EXPECT_EQ(FieldCaption(5, 4, language), UiText(language, "344"));
        EXPECT_EQ(SectionName(10, language), CaptionText(Caption::GermanUserDictionary, language));
        EXPECT_EQ(SectionName(11, language), CaptionText(Caption::RussianUserDictionary, language));
        EXPECT_EQ(FieldCaption(10, 0, language), CaptionText(Caption::GermanHeadword, language));
        EXPECT_EQ(FieldCaption(10, 1, language),
                  CaptionText(Caption::TranslationIntoRussian, language));
        EXPECT_EQ(FieldCaption(11, 0, language), CaptionText(Caption::RussianHeadword, language));
        EXPECT_EQ(FieldCaption(11, 1, language),
                  CaptionText(Caption::TranslationIntoGerman, language));
    }
    EXPECT_EQ(SectionName(3, InterfaceLanguage::germanBased), "Notizen");
    EXPECT_EQ(FieldCaption(5, 4, InterfaceLanguage::russian), "Napominanie");
    // With no language chosen the lookup gives kMissingText even though both language sections
    // hold key 3.
    EXPECT_EQ(SectionName(3, InterfaceLanguage::unchosen), kMissingText);
}

} // namespace
} // namespace q415v
