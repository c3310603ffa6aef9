/*
 * Tests MainWindowRules against fakes whose calls all land in one shared journal, so each test
 * checks the order of page, question and tab events. The covered paths are switching tabs away
 * from an editor or settings page with unsaved changes, closing the window, and gating commands,
 * tabs and buttons by transfer mode. They also cover choosing and switching the keyboard side from
 * the profile's layout and kbdstate values. The host answers every question with a settable value,
 * records posted messages and shown layouts, and forwards system layout activation to an
 * in-process keyboard.
 */
#include "keyboard/picture_keys.h"
#include "pages/main_window_rules.h"
#include "pages/settings_page.h"
#include "platform/message.h"
#include "platform/profile.h"
#include "platform/system_keyboard.h"
#include "tests/support/temp_profile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace q415v {
namespace {

// Every page and window call lands in one journal, so the tests see the order of events.
using Journal = std::vector<std::string>;

// Each call is logged as the page name followed by the event; Log is protected so the subclasses
// log their extra calls under the same name.
class FakePage : public TabPage {
public:
    FakePage(Journal& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
    void ShowPage(bool visible) override { Log(visible ? "show" : "hide"); }

protected:
    void Log(const std::string& what) { m_journal.push_back(m_name + " " + what); }

private:
    Journal& m_journal;
    std::string m_name;
};

// The ShowPage override forwards to FakePage so the page's show and hide calls reach the journal.
class FakeExchange : public FakePage, public ExchangeTab {
public:
    explicit FakeExchange(Journal& j) : FakePage(j, "exchange") {}
    void ShowPage(bool visible) override { FakePage::ShowPage(visible); }
    void UpdateTexts() override { Log("texts"); }
};

class FakeEditor : public FakePage, public EditorTab {
public:
    explicit FakeEditor(Journal& j) : FakePage(j, "editor") {}
    void ShowPage(bool visible) override { FakePage::ShowPage(visible); }
    bool IsModified() const override { return modified; }
    void ClearModified() override { modified = false; }
    // Logs the save and reports saveSucceeds, which decides whether a switch or close may go on.
    bool SendSave() override {
        Log("save");
        return saveSucceeds;
    }
    void LeaveEditor() override { Log("leave"); }
    void RefreshTexts() override { Log("texts"); }
    // Always false in these tests.
    bool HasRecordEntries() const override { return false; }
    void RefreshFieldCaptions() override { Log("captions"); }

    bool modified = false;
    bool saveSucceeds = true;
};

class FakeHost : public MainWindowHost {
public:
    explicit FakeHost(Journal& j) : m_journal(j) {}
    // Journals the question key and returns the settable answer, 1 unless a test changes it.
    int AskQuestion(const std::string& key) override {
        m_journal.push_back("ask " + key);
        return answer;
    }
    void SelectTab(int tab) override { m_journal.push_back("select " + std::to_string(tab)); }
    void SetTabsEnabled(bool enabled) override { tabsEnabled = enabled; }
    void SetButtonDisabled(int index, bool disabled) override {
        // at() throws for an index outside the five buttons.
        buttonDisabled.at(static_cast<std::size_t>(index)) = disabled;
    }
    void PostToSelf(unsigned message) override { posted.push_back(message); }
    // Always 0, which is why a completed close is expected to store kbdstate 0.
    int KeyboardPictureState() const override { return 0; }
    void ShowKeyboardLayout(int layoutId) override { shownLayouts.push_back(layoutId); }
    void ActivateSystemLayout(KeyboardSide side) override {
        // The qualified call reaches the free function acting on the in-process keyboard rather
        // than this member.
        q415v::ActivateSystemLayout(layouts, side);
    }

    InProcessKeyboard layouts;
    std::vector<int> shownLayouts;
    int answer = 1;
    bool tabsEnabled = true;
    // Five buttons, all enabled at the start.
    std::vector<bool> buttonDisabled = std::vector<bool>(5, false);
    std::vector<unsigned> posted;

private:
    Journal& m_journal;
};

class MainWindowRulesTest : public ::testing::Test {
protected:
    // Every test starts from a profile holding only kbdstate=31.
    void SetUp() override { test::ResetUserProfile("[interface]\nkbdstate=31\n"); }
    // Puts the given page on show as the tab control would, then clears the journal.
    void ShowTab(int tab) {
        m_rules.OnTabChanged(tab);
        m_journal.clear();
    }

    Journal m_journal;
    // Members are initialised in declaration order, so every object the rules refer to exists
    // before m_rules is constructed last.
    FakeExchange m_exchange{m_journal};
    FakeEditor m_editor{m_journal};
    FakePage m_settingsWindow{m_journal, "settings"};
    SettingsPage m_settings;
    FakeHost m_host{m_journal};
    MainWindowRules m_rules{m_host, m_exchange, m_editor, m_settingsWindow, m_settings};
};

TEST_F(MainWindowRulesTest, LeavingTheEditorWithUnsavedChanges) {
    struct Case {
        int answer;
        bool saveSucceeds;
        Journal journal;
        int page;
    };
    // Answer 1 saves and then leaves, answer 2 leaves without saving; both end on page 0 with the
    // exchange texts refreshed before it is shown.
    const Case cases[] = {
        {1,
         true,
         {"ask 80", "editor save", "editor leave", "editor hide", "exchange texts",
          "exchange show"},
         0},
        {2, true, {"ask 80", "editor leave", "editor hide", "exchange texts", "exchange show"}, 0},
        // The save was not carried out: the switch is abandoned and tab 1 selected again.
        {1, false, {"ask 80", "editor save", "select 1"}, 1},
    };
    for (const Case& c : cases) {
        // Re-entering the editor for each case and clearing the journal makes each expected
        // journal cover only that case's switch.
        ShowTab(1);
        m_editor.modified = true;
        m_editor.saveSucceeds = c.saveSucceeds;
        m_host.answer = c.answer;
        m_rules.OnTabChanged(0);
        EXPECT_EQ(m_journal, c.journal) << c.answer << c.saveSucceeds;
        EXPECT_EQ(m_rules.CurrentPage(), c.page);
        // The modified flag is cleared whenever the switch completes and stays set only when the
        // failed save kept page 1.
        EXPECT_EQ(m_editor.modified, c.page == 1);
    }
}

TEST_F(MainWindowRulesTest, LeavingTheEditorWithoutChangesAsksNothing) {
    ShowTab(1);
    // An unmodified editor is left without a question, straight to the settings page.
    m_rules.OnTabChanged(2);
    EXPECT_EQ(m_journal, (Journal{"editor leave", "editor hide", "settings show"}));
    EXPECT_EQ(m_rules.CurrentPage(), 2);
}

TEST_F(MainWindowRulesTest, LeavingTheSettingsWithChangesAppliesOnlyOnTheFirstButton) {
    for (const int answer : {1, 2}) {
        ShowTab(2);
        // Writing language 0 and reporting a control change gives the rules changed settings to
        // ask about.
        ApplicationProfile().WriteInt("interface", "language", 0);
        m_settings.OnControlChanged();
        m_host.answer = answer;
        m_rules.OnTabChanged(1);
        // Both answers give the same journal, so the switch goes on either way; only the stored
        // language differs.
        EXPECT_EQ(m_journal, (Journal{"ask 81", "settings hide", "editor texts", "editor show"}));
        // Detached from a window no radio is checked, so applying stores language 1.
        EXPECT_EQ(ApplicationProfile().ReadInt("interface", "language", 0), answer == 1 ? 1 : 0);
        // Going back to tab 0 lets the next iteration enter the settings afresh.
        ShowTab(0);
    }
}

TEST_F(MainWindowRulesTest, CloseAsksAboutUnsavedEditsAndStoresThePictureState) {
    struct Case {
        int answer;
        bool saveSucceeds;
        bool closes;
        Journal journal;
    };
    // Only the failed save refuses the close; its journal ends with the editor tab selected again.
    const Case cases[] = {
        {1, true, true, {"ask 80", "editor save"}},
        {2, true, true, {"ask 80"}},
        {1, false, false, {"ask 80", "editor save", "select 1"}},
    };
    for (const Case& c : cases) {
        test::ResetUserProfile("[interface]\nkbdstate=31\n");
        m_journal.clear();
        m_editor.modified = true;
        m_editor.saveSucceeds = c.saveSucceeds;
        m_host.answer = c.answer;
        EXPECT_EQ(m_rules.OnClose(), c.closes);
        EXPECT_EQ(m_journal, c.journal);
        // A completed close stores the host's picture state, 0, over the 31 in the profile; a
        // refused close leaves 31.
        EXPECT_EQ(ApplicationProfile().ReadInt("interface", "kbdstate", -1), c.closes ? 0 : 31);
    }
    // Without unsaved edits the close asks nothing and succeeds.
    m_editor.modified = false;
    m_journal.clear();
    EXPECT_TRUE(m_rules.OnClose());
    EXPECT_TRUE(m_journal.empty());
}

TEST_F(MainWindowRulesTest, TransferModeGatesAboutExitAndTheTabs) {
    // Mode 0 disables About, Exit, the tabs and buttons 3 and 4 while Help stays enabled; mode 1
    // restores all of them.
    m_rules.EnableCommands();
    m_rules.SetTransferMode(0);
    EXPECT_FALSE(m_rules.IsCommandEnabled(MainWindowRules::kAbout));
    EXPECT_FALSE(m_rules.IsCommandEnabled(MainWindowRules::kExit));
    EXPECT_TRUE(m_rules.IsCommandEnabled(MainWindowRules::kHelp));
    EXPECT_FALSE(m_host.tabsEnabled);
    EXPECT_EQ(m_host.buttonDisabled, (std::vector<bool>{false, false, false, true, true}));
    m_rules.SetTransferMode(1);
    EXPECT_TRUE(m_rules.IsCommandEnabled(MainWindowRules::kAbout));
    EXPECT_TRUE(m_rules.IsCommandEnabled(MainWindowRules::kExit));
    EXPECT_TRUE(m_host.tabsEnabled);
    EXPECT_EQ(m_host.buttonDisabled, std::vector<bool>(5, false));
}

TEST_F(MainWindowRulesTest, StartingSideFollowsTheStoredPictureState) {
    struct Case {
        int kbdstate;
        KeyboardSide side;
        unsigned mode;
    };
    // layout1=1 (German translation), layout2=2 (Russian typewriter).
    const Case cases[] = {{0, KeyboardSide::latin, UM_KBD_GERMAN},
                          {40, KeyboardSide::latin, UM_KBD_GERMAN},
                          {41, KeyboardSide::latin, UM_KBD_GERMAN},
                          {30, KeyboardSide::cyrillic, UM_KBD_RUSSIAN_TYPEWRITER},
                          {31, KeyboardSide::cyrillic, UM_KBD_RUSSIAN_TYPEWRITER},
                          {55, KeyboardSide::cyrillic, UM_KBD_RUSSIAN_TYPEWRITER}};
    for (const Case& c : cases) {
        test::ResetUserProfile(
            "[interface]\nlayout1=1\nlayout2=2\nkbdstate=" + std::to_string(c.kbdstate) + "\n");
        // Clearing the posted list makes each case expect exactly one message.
        m_host.posted.clear();
        m_rules.StartKeyboardSide();
        EXPECT_EQ(m_rules.GetKeyboardSide(), c.side) << c.kbdstate;
        EXPECT_EQ(m_host.posted, std::vector<unsigned>{c.mode});
    }
}

TEST_F(MainWindowRulesTest, SwitchingTwiceReturnsToTheFirstSide) {
    // Only layout1 is set, to a value naming no mode. The first switch goes to the Cyrillic side
    // and posts UM_KBD_OFF; the second returns to Latin and posts nothing.
    test::ResetUserProfile("[interface]\nlayout1=3\n");
    m_rules.SetKeyboardSide(KeyboardSide::latin);
    m_rules.SwitchSide();
    EXPECT_EQ(m_host.posted, std::vector<unsigned>{UM_KBD_OFF});
    m_rules.SwitchSide();
    EXPECT_EQ(m_rules.GetKeyboardSide(), KeyboardSide::latin);
    // A layout value that names no mode posts nothing.
    EXPECT_EQ(m_host.posted, std::vector<unsigned>{UM_KBD_OFF});
}

TEST_F(MainWindowRulesTest, SideSwitchByLayoutValue) {
    struct Case {
        const char* profile;
        KeyboardSide fromSide;
        std::vector<unsigned> posted;
        // The system's layouts before and the active one after.
        std::vector<SystemLayout> installed;
        int activeBefore;
        int activeAfter;
    };
    constexpr SystemLayout kUs = SystemLayout::us;
    constexpr SystemLayout kGerman = SystemLayout::german;
    constexpr SystemLayout kRussian = SystemLayout::russian;
    // Each profile sets only the value of the side being switched to. Value 0 posts UM_KBD_OFF and
    // activates a matching system layout when one is installed; values 1 and 2 post a mode and
    // leave the active layout as it was.
    const Case cases[] = {
        // The system's own layout: German listed before Russian, so the Cyrillic side takes it.
        {"layout2=0", KeyboardSide::latin, {UM_KBD_OFF}, {kGerman, kRussian}, 1, 0},
        // No US layout installed: the German one stays.
        {"layout1=0", KeyboardSide::cyrillic, {UM_KBD_OFF}, {kRussian, kGerman}, 1, 1},
        {"layout1=0", KeyboardSide::cyrillic, {UM_KBD_OFF}, {kRussian, kUs}, 0, 1},
        {"layout1=1", KeyboardSide::cyrillic, {UM_KBD_GERMAN}, {kRussian, kUs}, 0, 0},
        {"layout2=1", KeyboardSide::latin, {UM_KBD_RUSSIAN}, {kUs, kRussian}, 0, 0},
        {"layout1=2", KeyboardSide::cyrillic, {UM_KBD_US_INTERNATIONAL}, {kRussian}, 0, 0},
        {"layout2=2", KeyboardSide::latin, {UM_KBD_RUSSIAN_TYPEWRITER}, {kUs}, 0, 0},
        // A value naming no mode leaves the mode; the picture and the side still change.
        {"layout1=3", KeyboardSide::cyrillic, {}, {kRussian, kUs}, 0, 0},
    };
    for (const Case& c : cases) {
        test::ResetUserProfile(std::string("[interface]\n") + c.profile + "\n");
        // The installed layouts and the active index are set before the switch so activeAfter
        // shows what the switch chose.
        m_host.layouts.SetLayouts(c.installed, c.activeBefore);
        m_host.posted.clear();
        m_host.shownLayouts.clear();
        m_rules.SetKeyboardSide(c.fromSide);
        m_rules.SwitchSide();
        const KeyboardSide side = OtherSide(c.fromSide);
        EXPECT_EQ(m_host.posted, c.posted) << c.profile;
        EXPECT_EQ(m_host.layouts.ActiveLayout(), c.activeAfter) << c.profile;
        // The picture for the new side is shown in every case, whatever the layout value.
        EXPECT_EQ(m_host.shownLayouts, std::vector<int>{PictureLayoutOf(side)}) << c.profile;
        EXPECT_EQ(m_rules.GetKeyboardSide(), side) << c.profile;
    }
}

} // namespace
} // namespace q415v
