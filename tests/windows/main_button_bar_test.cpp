// The main window's button bar and its tooltips, through real mouse events under offscreen.
#include "controls/image_button_bar.h"
#include "pages/settings_page.h"
#include "platform/message.h"
#include "platform/profile.h"
#include "platform/qt/qt_text.h"
#include "tests/boxes/scripted_box_runner.h"
#include "tests/pages/page_texts.h"
#include "tests/support/temp_profile.h"
#include "windows/link_app.h"
#include "windows/main_window.h"
#include "windows/page_tab_ctrl.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

namespace q415v {
namespace {

class MainButtonBarTest : public ::testing::Test {
protected:
    void SetUp() override { Open("[interface]\nlanguage=0\n"); }

    void Open(const std::string& profile) {
        m_dialog.reset();
        test::ResetUserProfile(profile);
        m_dialog = std::make_unique<MainWindow>();
        m_dialog->InitDialog();
        m_dialog->show();
        QCoreApplication::sendPostedEvents();
    }

    ImageButtonBar* Bar() { return m_dialog->ButtonBar(); }
    const ImageButton& Button(int index) { return Bar()->Model().Button(index); }
    void ClickButton(int index) {
        const QPoint centre = Bar()->ButtonRect(index).center();
        QTest::mouseMove(Bar(), centre);
        QTest::mouseClick(Bar(), Qt::LeftButton, {}, centre);
        QCoreApplication::sendPostedEvents();
    }

    LinkApp m_app;
    test::ScriptedBoxRunner m_runner;
    ScopedModalBoxRunner m_scopedRunner{m_runner};
    std::unique_ptr<MainWindow> m_dialog;
};

// A screen reader sees the bar's buttons as push buttons named by their tooltips, and their
// press action clicks them.
TEST_F(MainButtonBarTest, ButtonsAreNamedPushButtonsForAssistiveTechnologies) {
    for (const int language : {0, 1}) {
        Open("[interface]\nlanguage=" + std::to_string(language) + "\n");
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(Bar());
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->childCount(), 5);
        const char* keys[] = {"52", "26", "27", "28", "29"};
        for (int i = 0; i < 5; ++i) {
            QAccessibleInterface* button = bar->child(i);
            EXPECT_EQ(button->role(), QAccessible::Button);
            EXPECT_EQ(button->text(QAccessible::Name).toStdString(),
                      ToQString(test::PageText(keys[i])).toStdString());
            EXPECT_EQ(button->parent(), bar);
            EXPECT_EQ(bar->indexOfChild(button), i);
        }
        QAccessibleActionInterface* press = bar->child(3)->actionInterface();
        ASSERT_NE(press, nullptr);
        press->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        EXPECT_EQ(m_runner.aboutTitles.size(), static_cast<std::size_t>(language + 1));
        m_dialog->SetTransferMode(0);
        EXPECT_TRUE(bar->child(3)->state().disabled);
        bar->child(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        EXPECT_EQ(m_runner.aboutTitles.size(), static_cast<std::size_t>(language + 1));
        m_dialog->SetTransferMode(1);
    }
}

TEST_F(MainButtonBarTest, FiveButtonsWithTheirMessagesAndOneToolEach) {
    ASSERT_EQ(Bar()->Model().ButtonCount(), 5);
    const unsigned messages[] = {UM_SWITCH_SIDE, UM_TOGGLE_PICTURE, WM_HELP, UM_SHOW_ABOUT,
                                 WM_CLOSE};
    const char* keys[] = {"52", "26", "27", "28", "29"};
    const ToolTipModel& tips = m_dialog->ToolTip().Model();
    ASSERT_EQ(tips.ToolCount(), 6);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Button(i).message, messages[i]) << i;
        EXPECT_EQ(Bar()->ButtonRect(i), QRect(34 * i, 0, 33, 33)) << i;
        EXPECT_EQ(tips.Tool(i + 1).text, test::PageText(keys[i])) << i;
        EXPECT_NE(tips.Tool(i + 1).text, "error") << i;
    }
    EXPECT_EQ(Button(0).imageCount, 2);
    EXPECT_TRUE(tips.Tool(0).text.empty());
}

TEST_F(MainButtonBarTest, TooltipsFollowTheLanguage) {
    Open("[interface]\nlanguage=1\n");
    EXPECT_EQ(m_dialog->ToolTip().Model().Tool(4).text,
              LookUpText(ApplicationProfile(), "russian", "28"));
}

TEST_F(MainButtonBarTest, TheSideSwitchShowsTheActiveSide) {
    EXPECT_EQ(m_dialog->CurrentKeyboardSide(), KeyboardSide::latin);
    EXPECT_EQ(Button(0).currentImage, 0);
    ClickButton(0);
    EXPECT_EQ(m_dialog->CurrentKeyboardSide(), KeyboardSide::cyrillic);
    EXPECT_EQ(Button(0).currentImage, 1);
    QTest::keyClick(m_dialog.get(), Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(m_dialog->CurrentKeyboardSide(), KeyboardSide::latin);
    EXPECT_EQ(Button(0).currentImage, 0);
}

TEST_F(MainButtonBarTest, AboutAndExitAreOffDuringATransferAndWorkAfterIt) {
    m_dialog->SetTransferMode(0);
    EXPECT_TRUE(Button(3).disabled);
    EXPECT_TRUE(Button(4).disabled);
    EXPECT_FALSE(Button(2).disabled);
    ClickButton(3);
    ClickButton(4);
    EXPECT_TRUE(m_runner.aboutTitles.empty());
    EXPECT_TRUE(m_dialog->isVisible());

    m_dialog->SetTransferMode(1);
    EXPECT_FALSE(Button(3).disabled);
    ClickButton(3);
    EXPECT_EQ(m_runner.aboutTitles.size(), 1u);
    ClickButton(4);
    EXPECT_FALSE(m_dialog->isVisible());
}

} // namespace
} // namespace q415v
