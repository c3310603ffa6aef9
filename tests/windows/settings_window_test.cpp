// The settings page in the real main window: the port it opens on OK, the layouts it posts,
// and the changes it drops.
#include "platform/message.h"
#include "tests/pages/page_texts.h"
#include "tests/windows/main_window_fixture.h"

namespace q415v {
namespace {

class SettingsWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        Open("[interface]\ncom=0\n[ports]\nCOM1=" + m_line.SlavePath() +
             "\nCOM2=" + m_line.SlavePath() + "\nCOM3=" + test::TempDir() + "/no-such-tty\n");
        SelectTab(2);
    }
};

TEST_F(SettingsWindowTest, PortFailureKeepsTheOldPortWhileTheLanguageChangeStays) {
    ClickSettings(1014);
    ClickSettings(1017); // COM3 cannot be opened
    EXPECT_EQ(g_settingsPage.ChangeCount(), 2);
    ClickSettings(1);
    ASSERT_EQ(m_runner.shown.size(), 1u);
    EXPECT_EQ(m_runner.shown[0].params.message, test::PageText("47"));
    EXPECT_EQ(m_runner.shown[0].params.kind, MessageKind::stop);
    EXPECT_EQ(m_runner.shown[0].params.secondButton, "");
    EXPECT_EQ(g_settingsPage.ComIndex(), 0);
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(SettingsControl(1015))->isChecked());
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(SettingsControl(1017))->isChecked());
    // Putting the old port's radio back is the page's doing, not a change to ask about.
    EXPECT_EQ(g_settingsPage.ChangeCount(), 0);
    EXPECT_EQ(Stored("com"), 0);
    EXPECT_EQ(Stored("language"), 1);
    EXPECT_EQ(g_settingsPage.GetLanguageName(), "russian");
    EXPECT_FALSE(PortIsOpen());
}

TEST_F(SettingsWindowTest, OkOpensTheChosenPortAndStoresIt) {
    ClickSettings(1016);
    ClickSettings(1);
    EXPECT_TRUE(m_runner.shown.empty());
    EXPECT_TRUE(PortIsOpen());
    EXPECT_EQ(Stored("com"), 1);
    EXPECT_EQ(g_settingsPage.ChangeCount(), 0);
}

TEST_F(SettingsWindowTest, OkPostsTheModeOfTheCyrillicSideLayout) {
    AltKey(Qt::Key_K); // to the Cyrillic side
    DrainPosted();
    ChooseEntry(1107, 2);
    EXPECT_EQ(g_settingsPage.ChangeCount(), 1);
    ClickSettings(1);
    EXPECT_EQ(Stored("layout2"), 2);
    EXPECT_EQ(DrainPosted(), std::vector<unsigned>{UM_KBD_RUSSIAN_TYPEWRITER});
}

TEST_F(SettingsWindowTest, UnappliedChangesAreDroppedOnTheSecondButton) {
    ApplicationProfile().WriteInt("interface", "layout1", 1);
    SelectTab(0);
    SelectTab(2);
    ChooseEntry(1108, 2);
    m_runner.answers = {2};
    SelectTab(0);
    SelectTab(2);
    EXPECT_EQ(qobject_cast<QComboBox*>(SettingsControl(1108))->currentIndex(), 1);
    EXPECT_EQ(Stored("layout1"), 1);
}

} // namespace
} // namespace q415v
