/*
 * Tests the profile text lookup and the choice of interface language. LookUpText reads a key from
 * a named language section and returns the value unchanged, or "error" when the key, the section
 * or both profile files are absent. The fixture writes a fresh installation profile and user
 * profile in SetUp and gives both paths to Profile. The other tests map a language index to an
 * InterfaceLanguage and its section name, and check the compiled-in caption tables.
 */
#include "platform/profile.h"
#include "tests/support/temp_profile.h"
#include "texts/caption_tables.h"
#include "texts/interface_codec.h"
#include "texts/ui_texts.h"

#include <fstream>
#include <gtest/gtest.h>

namespace q415v {
namespace {

class UiTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_user = test::TempDir() + "/texts_user.ini";
        m_installation = test::TempDir() + "/texts_installation.ini";
        // Binary mode makes the file hold exactly these bytes, including the raw single-byte
        // Russian value and the literal backslash before the n.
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
    // The installation file spells the section GermanBased, yet the lowercase name finds it, so
    // section names are matched here regardless of case.
    EXPECT_EQ(LookUpText(profile, "germanbased", "14"), "Bearbeiten");
    // The %s and the backslash come back as written, so the lookup does no formatting and no
    // escape decoding.
    EXPECT_EQ(LookUpText(profile, "germanbased", "15"), "Einstellungen %s \\n");
    // Key 72 exists only in the user file, so one section is read from both files.
    EXPECT_EQ(LookUpText(profile, "germanbased", "72"), "Austausch");
    EXPECT_EQ(LookUpText(profile, "russian", "14"), "\xd0\xe5\xe4\xe0\xea\xf2\xee\xf0");
}

TEST_F(UiTextsTest, MissingKeySectionOrProfileShowsError) {
    const Profile profile(m_user, m_installation);
    EXPECT_EQ(LookUpText(profile, "germanbased", "47"), "error");
    // Key 72 exists only in the user file's germanbased section, so the Russian lookup finds
    // nothing.
    EXPECT_EQ(LookUpText(profile, "russian", "72"), "error");
    EXPECT_EQ(LookUpText(profile, "french", "14"), "error");
    EXPECT_EQ(LookUpText(profile, "", "14"), "error");
    const Profile none(test::TempDir() + "/absent.ini", test::TempDir() + "/absent2.ini");
    EXPECT_EQ(LookUpText(none, "germanbased", "14"), "error");
}

TEST(InterfaceLanguage, FollowsTheLanguageValueAndKeepsTheLanguageForOthers) {
    using enum InterfaceLanguage;
    struct Case {
        int index;
        InterfaceLanguage previous;
        InterfaceLanguage expected;
        const char* section;
    };
    // Indexes 0 and 1 select the two languages whatever came before. Index 2 gives unchosen, with
    // an empty section name. Indexes -1 and 7 keep the previous language.
    const Case cases[] = {{0, unchosen, germanBased, "germanbased"},
                          {1, germanBased, russian, "russian"},
                          {2, unchosen, unchosen, ""},
                          {-1, russian, russian, "russian"},
                          {7, germanBased, germanBased, "germanbased"}};
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageFromIndex(c.index, c.previous), c.expected) << c.index;
        EXPECT_STREQ(TextSectionName(LanguageFromIndex(c.index, c.previous)), c.section) << c.index;
    }
}

// An unchosen language has an empty section name, and an empty section reads "error" above, so
// even key 14 cannot be found.
TEST_F(UiTextsTest, UnchosenLanguageReadsErrorForEveryText) {
    EXPECT_EQ(UiText(InterfaceLanguage::unchosen, "14"), "error");
}

TEST(CaptionTables, GermanEntriesOnlyForTheGermanBasedInterface) {
    EXPECT_EQ(CaptionText(Caption::GermanUserDictionary, InterfaceLanguage::germanBased),
              "Nutzer-Wb. Deutsch");
    EXPECT_EQ(CaptionText(Caption::RussianUserDictionary, InterfaceLanguage::germanBased),
              "Nutzer-Wb. Russisch");
    EXPECT_EQ(CaptionText(Caption::GermanUserDictionary, InterfaceLanguage::russian),
              Utf8ToInterface("Немецкий словарь польз."));
    // Only the germanBased interface gets German entries. For unchosen, the expected value is
    // given as raw interface bytes.
    EXPECT_EQ(CaptionText(Caption::RussianTypewriterLayout, InterfaceLanguage::unchosen),
              "\xd0\xf3\xf1\xf1\xea\xe0\xff (\xec\xe0\xf8\xe8\xed\xee\xef\xe8\xf1\xfc)");
}

// The German word begins with U umlaut, and the test expects byte 0x82 there rather than a UTF-8
// letter.
TEST(CaptionTables, TranslationLabelsStartWithTheDeviceByteForUUmlaut) {
    EXPECT_EQ(CaptionText(Caption::TranslationIntoRussian, InterfaceLanguage::germanBased),
              std::string("\x82") + "bersetzung ins Russische");
    EXPECT_EQ(CaptionText(Caption::TranslationIntoGerman, InterfaceLanguage::germanBased),
              std::string("\x82") + "bersetzung ins Deutsche");
}

TEST(CaptionTables, TitlesAreTheSameInBothInterfaces) {
    for (const InterfaceLanguage name :
         {InterfaceLanguage::germanBased, InterfaceLanguage::russian}) {
        // The titles are the same fixed strings whatever the language, so one set of expectations
        // serves both interfaces.
        EXPECT_EQ(CaptionText(Caption::WindowTitle, name), "PN318K Link");
        EXPECT_EQ(CaptionText(Caption::TitleLine, name), "Verbarium PN318V - PC link");
        EXPECT_EQ(CaptionText(Caption::AboutTitle, name), "Verbarium PN318K - PC link.");
    }
}

} // namespace
} // namespace q415v
