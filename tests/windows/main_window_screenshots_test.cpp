// Pictures of the main window as a person sees it: every tab in both interface languages, as
// PNG files in the build tree's screenshots folder. Each picture shows the selected tab's page
// alone, under the captions of the interface language, with no text cut off.
#include "keyboard/picture_keys.h"
#include "pages/main_window_rules.h"
#include "platform/qt/font_registry.h"
#include "platform/qt/interface_fonts.h"
#include "platform/qt/qt_text.h"
#include "tests/pages/page_texts.h"
#include "tests/support/shown_texts.h"
#include "tests/support/temp_profile.h"
#include "textentry/keyboard_picture.h"
#include "windows/editor_page_window.h"
#include "windows/exchange_page_window.h"
#include "windows/link_app.h"
#include "windows/main_window.h"
#include "windows/page_tab_ctrl.h"
#include "windows/settings_page_window.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace q415v {
namespace {

constexpr const char* kTabCaptionKeys[] = {"72", "14", "15"};

TEST(MainWindowScreenshots, EveryTabInBothLanguages) {
    QtFontRegistrar fonts;
    RegisterDeviceFonts(fonts, Q415V_BUILD_FONT_DIR);
    CreateInterfaceFonts();
    ASSERT_TRUE(QDir().mkpath(Q415V_SCREENSHOT_DIR));
    const char* languages[] = {"german", "russian"};
    for (int language = 0; language < 2; ++language) {
        test::ResetUserProfile("[interface]\nlanguage=" + std::to_string(language) + "\n");
        MainWindow dialog;
        dialog.InitDialog();
        dialog.show();
        for (int tab = 0; tab < 3; ++tab) {
            SCOPED_TRACE(std::string(languages[language]) + " tab " + std::to_string(tab));
            dialog.TabControl()->Tabs()->setCurrentIndex(tab);
            EXPECT_EQ(dialog.CurrentPage(), tab);
            EXPECT_EQ(dialog.ExchangeWindow()->isVisible(), tab == 0);
            EXPECT_EQ(dialog.EditorWindow()->isVisible(), tab == 1);
            EXPECT_EQ(dialog.SettingsWindow()->isVisible(), tab == 2);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(dialog.TabControl()->Tabs()->tabText(i),
                          ToQString(test::PageText(kTabCaptionKeys[i])));
            }
            const test::ShownTexts texts = test::ReadShownTexts(dialog);
            EXPECT_GT(texts.shown, 3);
            EXPECT_TRUE(texts.cutOff.empty()) << ::testing::PrintToString(texts.cutOff);

            const QString path = QString("%1/main_%2_tab%3.png")
                                     .arg(Q415V_SCREENSHOT_DIR)
                                     .arg(languages[language])
                                     .arg(tab);
            const QImage image = dialog.grab().toImage();
            EXPECT_EQ(image.size(), dialog.size());
            EXPECT_TRUE(image.save(path)) << path.toStdString();
        }
    }
    DeleteInterfaceFonts();
    RemoveDeviceFonts(fonts, Q415V_BUILD_FONT_DIR);
}

TEST(MainWindowScreenshots, KeyboardPictureInBothLanguages) {
    QtFontRegistrar fonts;
    RegisterDeviceFonts(fonts, DeviceFontDir());
    CreateInterfaceFonts();
    ASSERT_TRUE(QDir().mkpath(Q415V_SCREENSHOT_DIR));
    // The German interface on the Latin keyboard, the Russian one on the Cyrillic keyboard.
    const struct {
        const char* name;
        int kbdstate;
    } shots[] = {{"german", 41}, {"russian", 31}};
    for (int language = 0; language < 2; ++language) {
        test::ResetUserProfile("[interface]\nlanguage=" + std::to_string(language) +
                               "\nkbdstate=" + std::to_string(shots[language].kbdstate) + "\n");
        MainWindow dialog;
        dialog.InitDialog();
        dialog.show();
        dialog.TabControl()->Tabs()->setCurrentIndex(1);
        SCOPED_TRACE(shots[language].name);
        // The picture shows the keyboard of the saved side, not the logo, and no text is cut.
        const KeyboardPicture& picture = *dialog.Picture();
        EXPECT_TRUE(picture.isVisible());
        EXPECT_FALSE(picture.IsLogoShown());
        EXPECT_EQ(picture.Model().ShownLayout(), language == 0 ? kLatinLayout : kCyrillicLayout);
        EXPECT_EQ(picture.Model().SavedState(), shots[language].kbdstate);
        const test::ShownTexts texts = test::ReadShownTexts(dialog);
        EXPECT_TRUE(texts.cutOff.empty()) << ::testing::PrintToString(texts.cutOff);
        const QString path =
            QString("%1/main_%2_keyboard.png").arg(Q415V_SCREENSHOT_DIR).arg(shots[language].name);
        EXPECT_TRUE(dialog.grab().toImage().save(path)) << path.toStdString();
    }
    DeleteInterfaceFonts();
    RemoveDeviceFonts(fonts, DeviceFontDir());
}

} // namespace
} // namespace q415v
