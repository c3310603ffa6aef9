// Pictures of the message boxes and the About box as a person would see them, written to the
// build tree's screenshots folder; the tests also check that no text is cut off.
#include "boxes/about_box.h"
#include "boxes/message_box_dialog.h"
#include "boxes/message_box_templates.h"
#include "platform/profile.h"
#include "platform/qt/font_registry.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <string>

namespace q415v {
namespace {

using namespace message_box_id;

class BoxScreenshots : public ::testing::Test {
protected:
    // The device fonts are registered once for the whole suite, before any box is built with the
    // interface face, and removed after the last test.
    static void SetUpTestSuite() { RegisterDeviceFonts(s_fonts, Q415V_BUILD_FONT_DIR); }
    static void TearDownTestSuite() { RemoveDeviceFonts(s_fonts, Q415V_BUILD_FONT_DIR); }

    // The interface font as the program makes it.
    static QFont InterfaceFont() {
        // Same face and 11-pixel size as the program's interface, so the pictures and the fit
        // checks use the text widths a user gets.
        QFont font(kFaceGeCyr);
        font.setPixelSize(11);
        return font;
    }

    // A key missing from the profile reads as "error", so a wrong section or key shows up plainly
    // in the picture instead of as an empty label.
    std::string Text(const std::string& section, const std::string& key) const {
        return m_profile.ReadString(section, key, "error");
    }

    MessageBoxParams Params(MessageKind kind, const std::string& section,
                            const std::string& message, const std::string& first,
                            const std::string& second) const {
        MessageBoxParams params;
        params.font = InterfaceFont();
        params.kind = kind;
        params.title = "PN318K Link";
        params.message = message;
        params.firstButton = Text(section, first);
        // An empty second key means no second button: its text stays empty, so the box lays out
        // one button instead of reading a profile entry.
        params.secondButton = second.empty() ? "" : Text(section, second);
        return params;
    }

    // The prompt that starts a download.
    std::string ReceivePrompt(const std::string& section) const {
        // Joins profile entries with CRLF line breaks, as the program builds the prompt; blank
        // lines come from doubled CRLF pairs.
        return Text(section, "12") + "\r\n\r\n" + Text(section, "98") + " " + Text(section, "99") +
               "\r\n" + Text(section, "90") + "\r\n\r\n" + Text(section, "92");
    }

    // The window must be shown before grab so the picture has its final layout; the folder is
    // created each time because it may not exist yet.
    static void Save(QWidget& window, const char* name) {
        window.show();
        QDir().mkpath(Q415V_SCREENSHOT_DIR);
        const QString path = QString(Q415V_SCREENSHOT_DIR) + "/" + name + ".png";
        EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
    }

    // A wrapped label fits when the height it needs at its own width is no more than the height it
    // has; otherwise the last lines are cut off.
    static void ExpectTextFits(const QLabel& label) {
        EXPECT_LE(label.heightForWidth(label.width()), label.height())
            << label.text().toStdString();
    }

    // A button fits when its text's width in the button's own font is strictly less than the
    // button's width, leaving no room for clipping at the edges.
    static void ExpectTextFits(const QPushButton& button) {
        const int textWidth = QFontMetrics(button.font()).horizontalAdvance(button.text());
        EXPECT_LT(textWidth, button.width()) << button.text().toStdString();
    }

    static void ExpectMessageBoxFits(const MessageBoxDialog& box) {
        ExpectTextFits(*box.Message());
        for (int id : {kButton1, kButton2, kButton3}) {
            // Hidden buttons are skipped because a button without text keeps its template size but
            // shows nothing to check.
            if (box.Button(id)->isVisible()) {
                ExpectTextFits(*box.Button(id));
            }
        }
    }

    void SaveMessageBox(const DialogTemplate& tmpl, const MessageBoxParams& params,
                        const char* name) const {
        // The box lives only for this call, so each picture comes from a new box laid out by its
        // own parameters.
        MessageBoxDialog box(tmpl, params);
        Save(box, name);
        ExpectMessageBoxFits(box);
    }

    static QtFontRegistrar s_fonts;
    Profile m_profile{"", Q415V_PROFILE_FILE};
};

// The registrar is static because SetUpTestSuite and TearDownTestSuite are static and cannot reach
// a test object.
QtFontRegistrar BoxScreenshots::s_fonts;

TEST_F(BoxScreenshots, SmallBoxWithOneButton) {
    for (const char* section : {"germanbased", "russian"}) {
        // The picture name is chosen by the section's first letter: "germanbased" gives the _de
        // name, "russian" the _ru name.
        SaveMessageBox(SmallMessageBoxTemplate(),
                       Params(MessageKind::stop, section, Text(section, "47"), "35", ""),
                       section[0] == 'g' ? "message_small_error_de" : "message_small_error_ru");
    }
}

TEST_F(BoxScreenshots, SmallBoxWithTwoButtons) {
    for (const char* section : {"germanbased", "russian"}) {
        SaveMessageBox(SmallMessageBoxTemplate(),
                       Params(MessageKind::question, section, Text(section, "80"), "33", "34"),
                       section[0] == 'g' ? "message_small_question_de"
                                         : "message_small_question_ru");
    }
}

TEST_F(BoxScreenshots, SmallBoxWithThreeButtons) {
    MessageBoxParams params =
        Params(MessageKind::information, "germanbased", Text("germanbased", "80"), "33", "34");
    // The third button is set after Params, which fills only the first two, so this box shows all
    // three texts.
    params.thirdButton = Text("germanbased", "36");
    SaveMessageBox(SmallMessageBoxTemplate(), params, "message_small_three_de");
}

TEST_F(BoxScreenshots, LargeBoxWithTheTransferPrompt) {
    for (const char* section : {"germanbased", "russian"}) {
        SaveMessageBox(
            LargeMessageBoxTemplate(),
            Params(MessageKind::information, section, ReceivePrompt(section), "35", "36"),
            section[0] == 'g' ? "message_large_prompt_de" : "message_large_prompt_ru");
    }
}

TEST_F(BoxScreenshots, AboutBox) {
    // The About box is checked the same way as the message boxes: every text line and the OK
    // button must show their whole text.
    AboutDialog about(InterfaceFont(), "Verbarium PN318K - PC link.");
    Save(about, "about");
    for (int id :
         {about_box_id::kTitleLine, about_box_id::kFixedLine, about_box_id::kVersionLine}) {
        ExpectTextFits(*about.Line(id));
    }
    ExpectTextFits(*about.OkButton());
}

} // namespace
} // namespace q415v
