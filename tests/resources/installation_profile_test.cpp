// The installation profile as the program reads it: every text in both languages, the code
// tables, and no settings that would hide the program's defaults.

#include "catalogue_keys.h"
#include "platform/app_paths.h"
#include "platform/profile.h"
#include "texts/interface_codec.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace q415v {
namespace {

// Profile section names, one per interface language; each test repeats its checks for both.
const char* const kLanguages[] = {"germanbased", "russian"};

const IniFile& Installed() {
    // Loaded once per process and shared by every test in this file.
    static const IniFile file = IniFile::Load(InstallationProfilePath());
    return file;
}

std::string Text(const std::string& section, const std::string& key) {
    std::string value;
    // A key absent from the section yields the marker "<missing>", which the tests compare
    // against.
    return Installed().Find(section, key, value) ? value : std::string("<missing>");
}

bool HasCyrillic(const std::string& bytes) {
    for (const char c : bytes) {
        // A text counts as Cyrillic when any byte is 0xC0 or above; bytes from 0x80 to 0xBF do not
        // count.
        if (static_cast<unsigned char>(c) >= 0xC0) {
            return true;
        }
    }
    return false;
}

TEST(InstallationProfile, HoldsARealTextForEveryKeyInBothLanguages) {
    for (const char* language : kLanguages) {
        for (const std::string& key : test::CatalogueKeys()) {
            const std::string text = Text(language, key);
            EXPECT_NE(text, "<missing>") << language << " " << key;
            EXPECT_NE(text, "error") << language << " " << key;
            EXPECT_FALSE(text.empty()) << language << " " << key;
            // After conversion to UTF-8, the replacement character U+FFFD (bytes EF BF BD) marks a
            // byte the codec could not map.
            EXPECT_EQ(InterfaceToUtf8(text).find("\xEF\xBF\xBD"), std::string::npos)
                << language << " " << key << ": byte without a character";
        }
    }
}

TEST(InstallationProfile, FieldCaptionsExistOnlyForFieldsOfTheirSection) {
    const auto& counts = test::CaptionedSectionFieldCounts();
    for (const char* language : kLanguages) {
        for (int section = 1; section <= 9; ++section) {
            // Checks all ten numbers of each section's block: fields below the section's count
            // must exist and the rest must not. For example, section 3 has 2 fields, so "320" and
            // "321" are required while "322" to "329" must be absent.
            for (int field = 0; field < 10; ++field) {
                std::string value;
                EXPECT_EQ(Installed().Find(language, test::FieldCaptionKey(section, field), value),
                          field < counts[section - 1])
                    << language << " section " << section << " field " << field;
            }
        }
    }
}

TEST(InstallationProfile, RussianTextsAreCyrillicAndGermanOnesAreNot) {
    // A sample of keys: each Russian text must contain a byte of 0xC0 or above, and each
    // germanbased text none.
    for (const char* key : {"1", "14", "15", "47", "72", "300"}) {
        EXPECT_TRUE(HasCyrillic(Text("russian", key))) << key;
        EXPECT_FALSE(HasCyrillic(Text("germanbased", key))) << key;
    }
}

TEST(InstallationProfile, PortErrorNamesTheDialoutGroupAndTheDoctor) {
    for (const char* language : kLanguages) {
        EXPECT_NE(Text(language, "47").find("dialout"), std::string::npos) << language;
        EXPECT_NE(Text(language, "47").find("q415v-cli doctor"), std::string::npos) << language;
    }
}

TEST(InstallationProfile, CodeTablesMapEveryAdmittedDeviceCharacterToItself) {
    // Read through the program's own profile class, so trimming and quotes are as at run time.
    const Profile profile("/nonexistent/q415v-user.ini", InstallationProfilePath());
    const std::string pc = profile.ReadString("interface", "PCGeRuTable", "!");
    const std::string device = profile.ReadString("interface", "DVGeRuTable", "!");
    // Both tables must hold the same characters in the same order.
    EXPECT_EQ(pc, device);

    std::set<unsigned char> admitted;
    // The admitted set is codes 31 to 96, eight single codes, and codes 192 to 223, which makes 66
    // + 8 + 32 = 106 characters.
    for (int c = 31; c <= 96; ++c) {
        admitted.insert(static_cast<unsigned char>(c));
    }
    for (int c : {123, 124, 125, 126, 128, 129, 130, 131}) {
        admitted.insert(static_cast<unsigned char>(c));
    }
    for (int c = 192; c <= 223; ++c) {
        admitted.insert(static_cast<unsigned char>(c));
    }
    const std::set<unsigned char> listed(pc.begin(), pc.end());
    // A set drops repeats, so a set smaller than the string reveals a character listed twice.
    EXPECT_EQ(listed.size(), pc.size()) << "a character is listed twice";
    EXPECT_EQ(listed, admitted);
}

TEST(InstallationProfile, HoldsNoSettingsSoTheProgramDefaultsApply) {
    // None of these keys may appear in the installation profile's interface section.
    for (const char* key : {"language", "com", "layout1", "layout2", "kbdstate"}) {
        std::string value;
        EXPECT_FALSE(Installed().Find("interface", key, value)) << key;
    }
}

TEST(InstallationProfile, HelpBesideItHasOneSectionPerHelpContext) {
    // The help file is read from the resource directory, and each help context must appear as an
    // id attribute in it.
    std::ifstream in(ResourceDir() + "/help/q415v.html");
    ASSERT_TRUE(in) << ResourceDir();
    std::stringstream html;
    html << in.rdbuf();
    for (const char* anchor : {"contents", "exchange", "editor", "settings"}) {
        EXPECT_NE(html.str().find(std::string("id=\"") + anchor + "\""), std::string::npos)
            << anchor;
    }
}

} // namespace
} // namespace q415v
