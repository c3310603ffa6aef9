#include "pages/current_texts.h"
#include "platform/profile.h"
#include "tests/support/temp_profile.h"
#include "texts/caption_tables.h"
#include "texts/interface_codec.h"

#include <fstream>
#include <gtest/gtest.h>

namespace q415v {
namespace {

class UiTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_user = test::TempDir() + "/texts_user.ini";
        m_installation = test::TempDir() + "/texts_installation.ini";
        std::ofstream(m_installation, std::ios::binary)
            << "[GermanBased]\n14=Bearbeiten\n15=Einstellungen %s \\n\n"
               "[russian]\n14=\xd0\xe5\xe4\xe0\xea\xf2\xee\xf0\n";
        std::ofstream(m_user, std::ios::binary) << "[germanbased]\n72=Austausch\n";
    }

    std::string m_user;
    std::string m_installation;
};

TEST_F(UiTextsTest, LooksUpTextsInTheLanguageSectionUnchanged) {
    const Profile profile(m_user, m_installation);
    EXPECT_EQ(LookUpText(profile, "germanbased", "14"), "Bearbeiten");
    EXPECT_EQ(LookUpText(profile, "germanbased", "15"), "Einstellungen %s \\n");
    EXPECT_EQ(LookUpText(profile, "germanbased", "72"), "Austausch");
    EXPECT_EQ(LookUpText(profile, "russian", "14"), "\xd0\xe5\xe4\xe0\xea\xf2\xee\xf0");
}

TEST_F(UiTextsTest, MissingKeySectionOrProfileShowsError) {
    const Profile profile(m_user, m_installation);
    EXPECT_EQ(LookUpText(profile, "germanbased", "47"), "error");
    EXPECT_EQ(LookUpText(profile, "russian", "72"), "error");
    EXPECT_EQ(LookUpText(profile, "french", "14"), "error");
    EXPECT_EQ(LookUpText(profile, "", "14"), "error");
    const Profile none(test::TempDir() + "/absent.ini", test::TempDir() + "/absent2.ini");
    EXPECT_EQ(LookUpText(none, "germanbased", "14"), "error");
}

TEST(LanguageSectionName, FollowsTheLanguageValueAndKeepsTheNameForOthers) {
    struct Case {
        int index;
        const char* previous;
        const char* expected;
    };
    const Case cases[] = {{0, "", "germanbased"},
                          {1, "germanbased", "russian"},
                          {2, "", ""},
                          {-1, "russian", "russian"},
                          {7, "germanbased", "germanbased"}};
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageSectionName(c.index, c.previous), c.expected) << c.index;
    }
}

TEST(CaptionTables, GermanEntriesOnlyForTheExactGermanSectionName) {
    EXPECT_TRUE(IsGermanInterface("germanbased"));
    for (const char* name : {"GermanBased", "germanbased ", "russian", ""}) {
        EXPECT_FALSE(IsGermanInterface(name)) << name;
    }
    EXPECT_EQ(CaptionText(Caption::GermanUserDictionary, "germanbased"), "Nutzer-Wb. Deutsch");
    EXPECT_EQ(CaptionText(Caption::RussianUserDictionary, "germanbased"), "Nutzer-Wb. Russisch");
    EXPECT_EQ(CaptionText(Caption::GermanUserDictionary, "russian"),
              Utf8ToInterface("Немецкий словарь польз."));
    EXPECT_EQ(CaptionText(Caption::RussianTypewriterLayout, ""),
              "\xd0\xf3\xf1\xf1\xea\xe0\xff (\xec\xe0\xf8\xe8\xed\xee\xef\xe8\xf1\xfc)");
}

TEST(CaptionTables, TranslationLabelsStartWithTheDeviceByteForUUmlaut) {
    EXPECT_EQ(CaptionText(Caption::TranslationIntoRussian, "germanbased"),
              std::string("\x82") + "bersetzung ins Russische");
    EXPECT_EQ(CaptionText(Caption::TranslationIntoGerman, "germanbased"),
              std::string("\x82") + "bersetzung ins Deutsche");
}

TEST(CaptionTables, TitlesAreTheSameInBothInterfaces) {
    for (const char* name : {"germanbased", "russian"}) {
        EXPECT_EQ(CaptionText(Caption::WindowTitle, name), "PN318K Link");
        EXPECT_EQ(CaptionText(Caption::TitleLine, name), "Verbarium PN318V - PC link");
        EXPECT_EQ(CaptionText(Caption::AboutTitle, name), "Verbarium PN318K - PC link.");
    }
}

} // namespace
} // namespace q415v
