/*
 * Drives the program's settings page through fake controls and a fake host, with the user profile
 * reset to given text before each run. Start follows the page's life: attach the fakes,
 * initialise, then load once the combo boxes have entries. Tests change radios and combo
 * selections on the fakes, then call OnControlChanged or Apply. They check what the page stored in
 * the profile's interface section, which ports it opened, which errors and mode messages it sent,
 * and which texts it set.
 */
#include "pages/settings_page.h"
#include "platform/message.h"
#include "platform/profile.h"
#include "tests/pages/page_texts.h"
#include "tests/support/temp_profile.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace q415v {
namespace {

using namespace settings_id;

// Keeps control state in maps and sets keyed by id, so checks can compare whole sets and lists at
// once.
class FakeControls : public SettingsControls {
public:
    void SetText(int id, const std::string& text) override { texts[id] = text; }
    void SetChecked(int id, bool checked) override {
        if (checked) {
            this->checked.insert(id);
        } else {
            this->checked.erase(id);
        }
    }
    bool IsChecked(int id) const override { return checked.count(id) != 0; }
    // Filling a combo drops its selection, since a fresh list has none.
    void SetEntries(int comboId, const std::vector<std::string>& list) override {
        entries[comboId] = list;
        selected[comboId] = -1;
    }
    int SelectedEntry(int comboId) const override {
        const auto it = selected.find(comboId);
        return it == selected.end() ? -1 : it->second;
    }
    // entries[comboId] makes an empty list for an unfilled combo, so any index there becomes -1.
    // An index past the end, such as 3 for a three-entry list, also becomes -1.
    void SelectEntry(int comboId, int index) override {
        const int size = static_cast<int>(entries[comboId].size());
        selected[comboId] = index >= 0 && index < size ? index : -1;
    }

    std::map<int, std::string> texts;
    std::set<int> checked;
    std::map<int, std::vector<std::string>> entries;
    std::map<int, int> selected;
};

class FakeHost : public SettingsHost {
public:
    void RefreshMainTexts() override { ++mainRefreshes; }
    KeyboardSide CurrentKeyboardSide() const override { return side; }
    void PostKeyboardMode(unsigned message) override { posted.push_back(message); }
    // Records the port number asked for and answers with portOpens, which lets a test make the
    // open fail.
    bool OpenPort(int number) override {
        opened.push_back(number);
        return portOpens;
    }
    void ShowError(const std::string& key) override { errors.push_back(key); }

    KeyboardSide side = KeyboardSide::latin;
    bool portOpens = true;
    int mainRefreshes = 0;
    std::vector<unsigned> posted;
    std::vector<int> opened;
    std::vector<std::string> errors;
};

class SettingsPageTest : public ::testing::Test {
protected:
    void Start(const std::string& profile) {
        test::ResetUserProfile(profile);
        m_page.Attach(&m_controls, &m_host);
        m_page.Initialise();
        m_page.Load(); // as when tab 2 is selected: the combo boxes have entries now
    }
    // The default -99 lies outside every value the tests expect to find stored.
    int Stored(const char* key) { return ApplicationProfile().ReadInt("interface", key, -99); }

    // The page is a global that outlives each fixture, so it is detached from the fakes that are
    // destroyed with the fixture.
    void TearDown() override { m_page.Detach(); }

    // Texts are looked up through the program's one settings page.
    SettingsPage& m_page = g_settingsPage;
    FakeControls m_controls;
    FakeHost m_host;
};

TEST_F(SettingsPageTest, LoadsTheStoredChoicesAndLooksTextsUp) {
    Start("[interface]\nlanguage=1\ncom=2\nlayout1=1\nlayout2=2\n");
    EXPECT_EQ(m_page.GetLanguageName(), "russian");
    // com=2 checks the radio two places after kCom1Radio, and the checked set holds exactly the
    // language radio and that port radio.
    EXPECT_EQ(m_controls.checked, (std::set<int>{kRussianRadio, kCom1Radio + 2}));
    EXPECT_EQ(m_controls.SelectedEntry(kLatinCombo), 1);
    EXPECT_EQ(m_controls.SelectedEntry(kCyrillicCombo), 2);
    EXPECT_EQ(m_page.ComIndex(), 2);
    EXPECT_EQ(m_page.ChangeCount(), 0);
    // The page reports Russian for language=1, so the OK caption must be that language's text for
    // key 24.
    EXPECT_EQ(m_controls.texts[kOk], test::PageText("24"));
    EXPECT_NE(m_controls.texts[kOk], "error");
    // Three entries, indexes 0 to 2, which are the values the mode table further down uses.
    EXPECT_EQ(m_controls.entries[kCyrillicCombo].size(), 3u);
}

TEST_F(SettingsPageTest, FirstLoadLeavesTheEmptyComboBoxesUnselected) {
    test::ResetUserProfile("[interface]\nlayout1=2\n");
    m_page.Attach(&m_controls, &m_host);
    m_page.Initialise();
    // Before Load the combos have no entries, so the stored layout1=2 cannot be selected yet and
    // reads as -1.
    EXPECT_EQ(m_controls.SelectedEntry(kLatinCombo), -1);
    m_page.Load();
    EXPECT_EQ(m_controls.SelectedEntry(kLatinCombo), 2);
}

TEST_F(SettingsPageTest, InvalidLanguageChecksNoRadioAndKeepsTheSectionName) {
    // The first start sets the page to Russian, so the second start, with the unknown language 5,
    // can show that the page keeps the name and texts it already had.
    Start("[interface]\nlanguage=1\n");
    const std::string russianOk = m_controls.texts[kOk];
    Start("[interface]\nlanguage=5\ncom=9\n");
    EXPECT_EQ(m_page.GetLanguageName(), "russian");
    EXPECT_EQ(m_controls.texts[kOk], russianOk);
    EXPECT_TRUE(m_controls.checked.empty());
    // The port index 9 is kept even though no port radio matches it, so no radio is checked.
    EXPECT_EQ(m_page.ComIndex(), 9);
    // OK with no language radio checked stores the Russian interface.
    m_page.Apply();
    EXPECT_EQ(Stored("language"), 1);
    EXPECT_EQ(m_page.GetLanguageName(), "russian");
}

TEST_F(SettingsPageTest, ApplyStoresLanguageLayoutsAndPortAndRefreshesTexts) {
    Start("");
    const std::string germanOk = m_controls.texts[kOk];
    // After an empty profile the test moves the checks from German to Russian and from the first
    // port radio to the fourth, and picks entry 2 on the Latin combo.
    m_controls.SetChecked(kGermanRadio, false);
    m_controls.SetChecked(kRussianRadio, true);
    m_controls.SetChecked(kCom1Radio, false);
    m_controls.SetChecked(kCom1Radio + 3, true);
    m_controls.SelectEntry(kLatinCombo, 2);
    m_page.OnControlChanged();
    m_page.Apply();
    EXPECT_EQ(m_page.ChangeCount(), 0);
    EXPECT_EQ(Stored("language"), 1);
    EXPECT_EQ(Stored("layout1"), 2);
    EXPECT_EQ(Stored("com"), 3);
    // Radio offset 3 is stored as com=3 but opened as port 4: the host is given the index plus
    // one.
    EXPECT_EQ(m_host.opened, std::vector<int>{4});
    EXPECT_EQ(m_host.mainRefreshes, 1);
    EXPECT_NE(m_controls.texts[kOk], germanOk);
    // The fake host is on the Latin side by default, so the Latin combo's value 2 decides the
    // posted mode.
    EXPECT_EQ(m_host.posted, std::vector<unsigned>{UM_KBD_US_INTERNATIONAL});
}

TEST_F(SettingsPageTest, PortFailureKeepsTheOldPortWhileTheLanguageChangeStays) {
    Start("[interface]\ncom=1\n");
    // Opening the chosen port will fail.
    m_host.portOpens = false;
    m_controls.SetChecked(kGermanRadio, false);
    m_controls.SetChecked(kRussianRadio, true);
    m_controls.SetChecked(kCom1Radio + 1, false);
    m_controls.SetChecked(kCom1Radio + 2, true);
    m_page.Apply();
    // Offset 2 tries port 3; after the failure the index, the stored value and the checked port
    // radio stay at the old 1, while the Russian radio stays checked.
    EXPECT_EQ(m_host.opened, std::vector<int>{3});
    EXPECT_EQ(m_host.errors, std::vector<std::string>{"47"});
    EXPECT_EQ(m_page.ComIndex(), 1);
    EXPECT_EQ(Stored("com"), 1);
    EXPECT_EQ(m_controls.checked, (std::set<int>{kRussianRadio, kCom1Radio + 1}));
    EXPECT_EQ(Stored("language"), 1);
    EXPECT_EQ(m_page.GetLanguageName(), "russian");
}

TEST_F(SettingsPageTest, PostsTheTranslationModeOfTheCurrentSide) {
    struct Case {
        KeyboardSide side;
        int value;
        std::vector<unsigned> posted;
    };
    const std::vector<Case> cases = {
        {KeyboardSide::latin, 0, {UM_KBD_OFF}},
        {KeyboardSide::latin, 1, {UM_KBD_GERMAN}},
        {KeyboardSide::latin, 2, {UM_KBD_US_INTERNATIONAL}},
        {KeyboardSide::cyrillic, 0, {UM_KBD_OFF}},
        {KeyboardSide::cyrillic, 1, {UM_KBD_RUSSIAN}},
        {KeyboardSide::cyrillic, 2, {UM_KBD_RUSSIAN_TYPEWRITER}},
        {KeyboardSide::cyrillic, -1, {}},
    };
    // Each case restarts from an empty profile, so only the current side's combo differs from what
    // Start left.
    for (const Case& c : cases) {
        Start("");
        m_host.posted.clear();
        m_host.side = c.side;
        // Only the combo of the side the host reports is set; the value -1 leaves it unselected,
        // and then no message is posted.
        m_controls.SelectEntry(c.side == KeyboardSide::latin ? kLatinCombo : kCyrillicCombo,
                               c.value);
        m_page.Apply();
        // The streamed side and value name the failing case.
        EXPECT_EQ(m_host.posted, c.posted) << SideIndex(c.side) << " " << c.value;
    }
}

} // namespace
} // namespace q415v
