#include "pages/editor_ids.h"
#include "platform/qt/interface_fonts.h"
#include "platform/qt/qt_text.h"
#include "platform/serial_port.h"
#include "platform/system_keyboard.h"
#include "tests/pages/page_texts.h"
#include "tests/windows/accessible_names.h"
#include "tests/windows/main_window_fixture.h"
#include "textentry/keyboard_picture.h"
#include "windows/editor_page_window.h"
#include "windows/exchange_page_window.h"
#include "windows/page_tab_ctrl.h"
#include "windows/settings_page_window.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace q415v {
namespace {

TEST_F(MainWindowTest, StartsOnTheExchangeTabWithTitlesAndTabCaptions) {
    EXPECT_EQ(m_dialog->windowTitle(), "PN318K Link");
    auto* title = qobject_cast<QLabel*>(m_dialog->Control(1114));
    EXPECT_EQ(title->text(), "Verbarium PN318V - PC link");
    EXPECT_TRUE(title->font().bold());
    PageTabBar* tabs = m_dialog->TabControl()->Tabs();
    ASSERT_EQ(tabs->count(), 3);
    const char* keys[] = {"72", "14", "15"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs->tabText(i), ToQString(test::PageText(keys[i])));
        EXPECT_NE(tabs->tabText(i), "error");
    }
    EXPECT_EQ(m_dialog->CurrentPage(), 0);
    EXPECT_TRUE(m_dialog->ExchangeWindow()->isVisible());
    EXPECT_FALSE(m_dialog->SettingsWindow()->isVisible());
    EXPECT_FALSE(m_dialog->EditorWindow()->isVisible());
    EXPECT_EQ(m_dialog->size(), QSize(337 * 6 / 4, 247 * 13 / 8));
    EXPECT_EQ(m_dialog->CurrentKeyboardSide(), KeyboardSide::latin);
}

TEST_F(MainWindowTest, LeavingTheEditorAsksAndTheSecondButtonDropsTheChanges) {
    SelectTab(1);
    m_dialog->EditorWindow()->Page().OnFieldChanged(0); // the user edits a field
    m_runner.answers = {2};
    SelectTab(2);
    ASSERT_EQ(m_runner.shown.size(), 1u);
    EXPECT_EQ(m_runner.shown[0].params.message, test::PageText("80"));
    EXPECT_EQ(m_runner.shown[0].params.firstButton, test::PageText("33"));
    EXPECT_EQ(m_runner.shown[0].params.secondButton, test::PageText("34"));
    EXPECT_EQ(m_runner.shown[0].params.kind, MessageKind::question);
    EXPECT_FALSE(m_dialog->EditorWindow()->Page().IsModified());
    EXPECT_TRUE(m_dialog->SettingsWindow()->isVisible());
    EXPECT_EQ(m_dialog->CurrentPage(), 2);
}

TEST_F(MainWindowTest, LeavingChangedSettingsAsksAndAppliesOnlyOnTheFirstButton) {
    const std::string question = test::PageText("81");
    for (const int answer : {2, 1}) {
        SelectTab(2);
        ClickSettings(1014); // Russian interface
        m_runner.answers = {answer};
        SelectTab(0);
        ASSERT_FALSE(m_runner.shown.empty());
        EXPECT_EQ(m_runner.shown.back().params.message, question);
        EXPECT_EQ(Stored("language"), answer == 1 ? 1 : 0) << answer;
        EXPECT_TRUE(m_dialog->ExchangeWindow()->isVisible());
    }
    // The tab captions followed the language at once.
    EXPECT_EQ(m_dialog->TabControl()->Tabs()->tabText(0), ToQString(test::PageText("72")));
    EXPECT_EQ(g_settingsPage.GetLanguageName(), "russian");
}

// A radio that a screen reader checks through its toggle action is a change like a click: the
// page asks before it is left, so the choice is not dropped without a word.
TEST_F(MainWindowTest, ASettingCheckedByAssistiveTechnologyIsAskedAboutOnLeaving) {
    const std::string question = test::PageText("81");
    SelectTab(2);
    QAccessibleInterface* radio = QAccessible::queryAccessibleInterface(SettingsControl(1014));
    ASSERT_NE(radio, nullptr);
    radio->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    m_runner.answers = {1};
    SelectTab(0);
    ASSERT_FALSE(m_runner.shown.empty());
    EXPECT_EQ(m_runner.shown.back().params.message, question);
    EXPECT_EQ(Stored("language"), 1);
}

TEST_F(MainWindowTest, TransferModeTurnsAltAAndAltXOffAndBackOn) {
    m_dialog->SetTransferMode(0);
    EXPECT_FALSE(m_dialog->TabControl()->isEnabled());
    AltKey(Qt::Key_A);
    AltKey(Qt::Key_X);
    EXPECT_TRUE(m_runner.aboutTitles.empty());
    EXPECT_TRUE(m_dialog->isVisible());

    m_dialog->SetTransferMode(1);
    EXPECT_TRUE(m_dialog->TabControl()->isEnabled());
    AltKey(Qt::Key_A);
    EXPECT_EQ(m_runner.aboutTitles, std::vector<std::string>{"Verbarium PN318K - PC link."});
    ApplicationProfile().WriteInt("interface", "kbdstate", 31);
    AltKey(Qt::Key_X);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(Stored("kbdstate"), 0);
    EXPECT_EQ(m_help.closed, 1);
}

TEST_F(MainWindowTest, CloseWithUnsavedEditsAsksAndTheSaveLetsItClose) {
    SelectTab(1);
    m_dialog->EditorWindow()->Page().OnFieldChanged(0); // the user edits a field
    m_runner.answers = {1};
    m_dialog->close();
    EXPECT_EQ(m_runner.shown.size(), 1u);
    EXPECT_FALSE(m_dialog->isVisible());
}

TEST_F(MainWindowTest, EnterNeverClosesTheWindowAndAppliesOnlyOnOk) {
    QTest::keyClick(m_dialog.get(), Qt::Key_Return);
    QTest::keyClick(m_dialog->TabControl()->Tabs(), Qt::Key_Enter);
    EXPECT_TRUE(m_dialog->isVisible());
    SelectTab(2);
    ClickSettings(1014);
    QTest::keyClick(SettingsControl(1014), Qt::Key_Return);
    EXPECT_EQ(Stored("language"), 0);
    m_dialog->activateWindow();
    QApplication::setActiveWindow(m_dialog.get());
    SettingsControl(1)->setFocus();
    ASSERT_TRUE(SettingsControl(1)->hasFocus());
    QTest::keyClick(SettingsControl(1), Qt::Key_Return);
    EXPECT_EQ(Stored("language"), 1);
    EXPECT_TRUE(m_dialog->isVisible());
}

TEST_F(MainWindowTest, HelpOpensAtTheTopicOfThePageOnShow) {
    AltKey(Qt::Key_H);
    SelectTab(2);
    QTest::keyClick(m_dialog.get(), Qt::Key_F1);
    SelectTab(1);
    AltKey(Qt::Key_H);
    EXPECT_EQ(m_help.opened, (std::vector<std::string>{"exchange", "settings", "editor"}));
}

// Help is a command of the window: F1 opens it while keys are translated as well.
TEST_F(MainWindowTest, F1OpensHelpInEveryTranslationMode) {
    const unsigned modes[] = {UM_KBD_OFF,     UM_KBD_US,
                              UM_KBD_RUSSIAN, UM_KBD_RUSSIAN_TYPEWRITER,
                              UM_KBD_GERMAN,  UM_KBD_US_INTERNATIONAL};
    SelectTab(2);
    for (const unsigned mode : modes) {
        PostMsg(m_dialog.get(), mode);
        DrainPosted();
        QTest::keyClick(m_dialog.get(), Qt::Key_F1);
    }
    EXPECT_EQ(m_help.opened, std::vector<std::string>(std::size(modes), "settings"));
}

TEST_F(MainWindowTest, SideSwitchPostsTheModeOfTheNewSide) {
    Open("[interface]\nlayout1=1\nlayout2=2\n");
    // The side button; Alt+K is a typed key in the German mode of the Latin side.
    SendMsg(m_dialog.get(), UM_SWITCH_SIDE);
    EXPECT_EQ(m_dialog->CurrentKeyboardSide(), KeyboardSide::cyrillic);
    EXPECT_EQ(DrainPosted(), std::vector<unsigned>{UM_KBD_RUSSIAN_TYPEWRITER});
    AltKey(Qt::Key_K);
    EXPECT_EQ(DrainPosted(), std::vector<unsigned>{UM_KBD_GERMAN});
}

// An accelerator key as a layout gives it: Qt's key for the layout's character and the
// scan code of the key's place (the window system's key code is that plus 8).
struct LayoutKey {
    const char* name;
    int qtKey;
    unsigned scanCode;
    Qt::KeyboardModifiers mods;
    // What it must do: 'K' side switch, 'A' About, 'X' close, 0 nothing.
    char effect;
};

TEST_F(MainWindowTest, AcceleratorsGoByTheKeysPlaceWithAltAlone) {
    const LayoutKey keys[] = {
        {"Russian Alt+K (Л)", 0x6cc, 0x25, Qt::AltModifier, 'K'},
        {"German Alt+K", Qt::Key_K, 0x25, Qt::AltModifier, 'K'},
        {"Russian Alt+A (Ф)", 0x6c6, 0x1E, Qt::AltModifier, 'A'},
        {"Russian Alt+Shift+X (Ч)", 0x6fe, 0x2D, Qt::AltModifier | Qt::ShiftModifier, 0},
        {"Ctrl+Alt+A", Qt::Key_A, 0x1E, Qt::AltModifier | Qt::ControlModifier, 0},
        {"Russian Alt+X (Ч)", 0x6fe, 0x2D, Qt::AltModifier, 'X'},
    };
    for (const LayoutKey& key : keys) {
        const KeyboardSide side = m_dialog->CurrentKeyboardSide();
        const std::size_t abouts = m_runner.aboutTitles.size();
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key.qtKey, key.mods, key.scanCode + 8, 0, 0, QString());
            QCoreApplication::sendEvent(m_dialog->TabControl()->Tabs(), &event);
        }
        EXPECT_EQ(m_dialog->CurrentKeyboardSide() != side, key.effect == 'K') << key.name;
        EXPECT_EQ(m_runner.aboutTitles.size() != abouts, key.effect == 'A') << key.name;
        EXPECT_EQ(!m_dialog->isVisible(), key.effect == 'X') << key.name;
    }
}

TEST_F(MainWindowTest, AltKeysAreTypedKeysInTheGermanModeAndAcceleratorsInTheRussian) {
    // Latin side in German mode: Alt+A and Alt+K go to the focused control.
    Open("[interface]\nlayout1=1\nlayout2=1\n");
    AltKey(Qt::Key_A);
    AltKey(Qt::Key_K);
    EXPECT_TRUE(m_runner.aboutTitles.empty());
    EXPECT_EQ(m_dialog->CurrentKeyboardSide(), KeyboardSide::latin);
    // Cyrillic side in the Russian standard mode: system keys take the normal way.
    SendMsg(m_dialog.get(), UM_SWITCH_SIDE);
    DrainPosted();
    AltKey(Qt::Key_A);
    EXPECT_EQ(m_runner.aboutTitles.size(), 1u);
    AltKey(Qt::Key_K);
    EXPECT_EQ(m_dialog->CurrentKeyboardSide(), KeyboardSide::latin);
}

TEST_F(MainWindowTest, KeyboardPictureComesBackAsItWasClosedAndFollowsTheSide) {
    Open("[interface]\nkbdstate=30\n");
    KeyboardPicture* picture = m_dialog->Picture();
    // Shown at once on the Cyrillic side; the side switch at start resets the variant.
    EXPECT_EQ(picture->IsLogoShown(), 0);
    EXPECT_EQ(m_dialog->CurrentKeyboardSide(), KeyboardSide::cyrillic);
    EXPECT_EQ(picture->SavedState(), 31);
    const PictureRect variant = picture->Model().KeyRect(kVariantKey);
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(variant.x + 2, variant.y + 2));
    m_dialog->close();
    EXPECT_EQ(Stored("kbdstate"), 30);

    Open("[interface]\nkbdstate=0\n");
    picture = m_dialog->Picture();
    EXPECT_EQ(picture->IsLogoShown(), KeyboardPictureModel::kLogo);
    AltKey(Qt::Key_L);
    EXPECT_EQ(picture->IsLogoShown(), KeyboardPictureModel::kRollingToKeyboard);
    QElapsedTimer clock;
    clock.start();
    while (picture->IsLogoShown() != 0 && clock.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(picture->SavedState(), 41);
    AltKey(Qt::Key_K);
    EXPECT_EQ(picture->SavedState(), 31);
    m_dialog->close();
    EXPECT_EQ(Stored("kbdstate"), 31);
}

TEST_F(MainWindowTest, SideSwitchAndSettingsSetTheTranslationAndTheSystemsLayout) {
    // German listed before Russian, no US layout; the Russian one active.
    InProcessSystemKeyboard().SetLayouts({SystemLayout::german, SystemLayout::russian}, 1);
    Open("[interface]\nlayout1=1\nlayout2=0\n");
    const KeyboardTranslation& translation = m_app.Translation();
    EXPECT_EQ(translation.Mode(), TranslationMode::German);
    EXPECT_EQ(m_dialog->CurrentKeyboardSide(), KeyboardSide::latin);
    SendMsg(m_dialog.get(), UM_SWITCH_SIDE);
    DrainPosted();
    EXPECT_EQ(translation.Mode(), TranslationMode::Off);
    EXPECT_EQ(InProcessSystemKeyboard().ActiveLayoutKind(), SystemLayout::german);
    EXPECT_EQ(m_dialog->CurrentKeyboardSide(), KeyboardSide::cyrillic);
    // The settings page's choice for the side on show takes effect at once.
    SelectTab(2);
    auto* combo = qobject_cast<QComboBox*>(m_dialog->SettingsWindow()->Control(1107));
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    qobject_cast<QAbstractButton*>(m_dialog->SettingsWindow()->Control(1))->click();
    DrainPosted();
    EXPECT_EQ(translation.Mode(), TranslationMode::RussianTypewriter);
    InProcessSystemKeyboard().SetLayouts({SystemLayout::us}, 0);
}

// What a screen reader announces for each control of every page, in both languages: its
// caption, or for a field the label beside it; never nothing and never the missing-text mark.
TEST_F(MainWindowTest, EveryControlOfEveryPageHasAnAccessibleName) {
    for (const char* language : {"0", "1"}) {
        Open(std::string("[interface]\nlanguage=") + language + "\n");
        for (int tab = 0; tab < 3; ++tab) {
            SelectTab(tab);
            EXPECT_EQ(test::ControlsWithoutName(*m_dialog), std::vector<std::string>{})
                << "language " << language << ", tab " << tab;
        }
    }
}

// The pages' windows are built when their tabs are first shown, in the order the user picks
// them; the window's default button comes out as with every page built at the start.
class PageBuildOrderTest : public MainWindowTest,
                           public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(PageBuildOrderTest, BuildsEachPageAtItsFirstShowAndKeepsTheEditorsDefaultButton) {
    EXPECT_TRUE(m_dialog->findChildren<EditorPageWindow*>().isEmpty());
    EXPECT_TRUE(m_dialog->findChildren<SettingsPageWindow*>().isEmpty());
    for (const int tab : GetParam()) {
        SelectTab(tab);
    }
    ASSERT_EQ(m_dialog->findChildren<EditorPageWindow*>().size(), 1);
    ASSERT_EQ(m_dialog->findChildren<SettingsPageWindow*>().size(), 1);
    const auto isDefault = [](QWidget* button) {
        return qobject_cast<QPushButton*>(button)->isDefault();
    };
    EXPECT_TRUE(isDefault(m_dialog->EditorWindow()->Control(editor_id::kLoad)));
    EXPECT_FALSE(isDefault(m_dialog->SettingsWindow()->Control(settings_id::kOk)));
    EXPECT_FALSE(isDefault(m_dialog->ExchangeWindow()->Control(exchange_id::kStart)));
    for (QPushButton* button : m_dialog->findChildren<QPushButton*>()) {
        EXPECT_NE(button->parentWidget(), m_dialog.get()) << "a stand-in is left";
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, PageBuildOrderTest,
                         ::testing::Values(std::vector<int>{1, 2, 0}, std::vector<int>{2, 1, 0}),
                         [](const ::testing::TestParamInfo<std::vector<int>>& info) {
                             return info.param[0] == 1 ? "EditorFirst" : "SettingsFirst";
                         });

} // namespace
} // namespace q415v
