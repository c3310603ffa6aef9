// Every shipped text fits the control that shows it, measured in the interface font (the device
// face, DejaVu Sans, 11 pixels) against the control sizes of the dialog templates (dialog units
// to pixels: x * 6 / 4, y * 13 / 8). A text that does not fit would be cut off on screen.

#include "catalogue_keys.h"
#include "platform/app_paths.h"
#include "platform/profile.h"
#include "texts/interface_codec.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace q415v {
namespace {

constexpr int DluX(int x) {
    return x * 6 / 4;
}
constexpr int DluY(int y) {
    return y * 13 / 8;
}

// Room a radio button's or check box's indicator and a group box's frame take from a caption.
constexpr int kIndicator = 20;
constexpr int kButtonMargin = 8;

struct LineLimit {
    std::vector<std::string> keys;
    int width;
    const char* control;
};

const std::vector<LineLimit>& LineLimits() {
    static const std::vector<LineLimit> limits = {
        {{"72", "14", "15"}, DluX(321) / 3 - 2 * 12, "tab caption"},
        {{"43ge", "44ru", "19", "20", "21", "22"}, DluX(130) - kIndicator, "settings radio"},
        {{"17", "18", "52", "25", "46", "62", "63", "64"},
         DluX(146) - 3 * kButtonMargin,
         "group box"},
        {{"57ge"}, DluX(40), "layout label"},
        {{"53", "54ge", "56"}, DluX(92) - kIndicator - kButtonMargin / 2, "layout combo entry"},
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "12", "13"},
         DluX(129) - kIndicator,
         "section or direction radio"},
        {{"45"}, DluX(129) - kButtonMargin, "load button"},
        {{"24"}, DluX(61) - kButtonMargin, "settings OK button"},
        {{"33", "34", "35", "36", "40", "41"}, DluX(50) - kButtonMargin, "push button"},
        {{"61"}, DluX(100) - kIndicator, "record list line"},
    };
    return limits;
}

QGuiApplication& App() {
    static int argc = 1;
    static char name[] = "ui_text_fit_test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: tearing Qt down among the static destructors at exit is not safe.
    static auto* app = new QGuiApplication(argc, argv);
    return *app;
}

QFont InterfaceFont() {
    App();
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral(Q415V_BUILD_FONT_DIR "/morvingecyr.ttf"));
        return QFontDatabase::applicationFontFamilies(id).value(0);
    }();
    QFont font(family);
    font.setPixelSize(11);
    return font;
}

class UiTextFit : public ::testing::TestWithParam<const char*> {
protected:
    QString Text(const std::string& key) const {
        std::string value;
        EXPECT_TRUE(m_profile.Find(GetParam(), key, value)) << key;
        return QString::fromStdString(InterfaceToUtf8(value));
    }

    int Width(const QString& text) const {
        return QFontMetrics(InterfaceFont()).horizontalAdvance(text);
    }

    int WrappedHeight(const QString& text, int width) const {
        return QFontMetrics(InterfaceFont())
            .boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text)
            .height();
    }

    IniFile m_profile = IniFile::Load(InstallationProfilePath());
};

TEST_P(UiTextFit, InterfaceFontIsTheDejaVuFace) {
    EXPECT_TRUE(InterfaceFont().family().startsWith(QStringLiteral("DejaVu Sans")));
}

TEST_P(UiTextFit, CaptionsFitOnOneLine) {
    for (const LineLimit& limit : LineLimits()) {
        for (const std::string& key : limit.keys) {
            EXPECT_LE(Width(Text(key)), limit.width) << limit.control << " " << key;
        }
    }
}

TEST_P(UiTextFit, FieldCaptionsFitAColumnOfTheFieldGrid) {
    // Group 1099 is 146 units wide with a margin of 8 units: two columns of (W - 3m) / 2.
    const int column = (DluX(146) - 3 * DluX(8)) / 2;
    const auto& counts = test::CaptionedSectionFieldCounts();
    for (int section = 1; section <= 9; ++section) {
        for (int field = 0; field < counts[section - 1]; ++field) {
            const std::string key = test::FieldCaptionKey(section, field);
            EXPECT_LE(Width(Text(key)), column) << key;
        }
    }
}

TEST_P(UiTextFit, MessagesFitTheSmallMessageBox) {
    for (const char* key : {"47", "48", "49", "50", "65", "66", "67", "68", "80", "81", "100",
                            "101", "102", "103", "127", "128"}) {
        EXPECT_LE(WrappedHeight(Text(key), DluX(202)), DluY(27)) << key;
    }
}

TEST_P(UiTextFit, TransferPromptsFitTheLargeMessageBox) {
    // The prompt as the exchange page composes it, for receiving ("12", "90") and sending.
    for (const auto& [first, fourth] : {std::pair{"12", "90"}, std::pair{"13", "91"}}) {
        const QString prompt = Text(first) + "\n\n" + Text("98") + " " + Text("99") + "\n" +
                               Text(fourth) + "\n\n" + Text("92");
        EXPECT_LE(WrappedHeight(prompt, DluX(218)), DluY(89)) << first;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, UiTextFit, ::testing::Values("germanbased", "russian"));

} // namespace
} // namespace q415v
