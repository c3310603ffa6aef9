// Saves what a person sees of the editor page in the section view and the record view of
// sections 1, 3, 5, 7 and 10 in both interface languages, and one frame in the middle of the
// slide, as PNG files in the build tree's screenshots folder; checks that every caption shown
// fits its control and that the fields show the record on show.

#include "data/record_store.h"
#include "data/sections.h"
#include "platform/qt/font_registry.h"
#include "platform/qt/interface_fonts.h"
#include "platform/qt/qt_text.h"
#include "tests/windows/editor_window_fixture.h"
#include "textentry/device_text_edit.h"
#include "windows/app_templates.h"
#include "windows/link_app.h"

#include <QAbstractButton>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QListView>

namespace q415v::test {
namespace {

namespace id = editor_id;

// Ä Ö Ü ß are 0x80 to 0x83 in the interface encoding; Cyrillic is Windows-1251.
const std::map<int, Records> kSamples = {
    {1,
     {{"M\x82LLER, J\x80RG", "030 1234567", "0170 5550123",
       "HAUPTSTRA\x83"
       "E 5, K\x81LN",
       "GEBURTSTAG IM MAI"},
      {"\xC8\xC2\xC0\xCD\xCE\xC2 \xC8\xC2\xC0\xCD", "495 1234567", "", "\xCC\xCE\xD1\xCA\xC2\xC0",
       ""}}},
    {3, {{"EINKAUF", "BROT\r\nK\x80SE\r\n\xCC\xCE\xCB\xCE\xCA\xCE"}, {"ARZT", "DIENSTAG"}}},
    {5, {{"05/17/2024", "09:30:00", "10:15:00", "ZAHNARZT DR. GR\x82N", "09:30:00"}}},
    {7, {{"03/01/2024", "GIRO", "1500,00", "GEHALT", "M\x80RZ"}}},
    {10,
     {{"STRA\x83"
       "E",
       "\xD3\xCB\xC8\xD6\xC0"},
      {"HAUS", "\xC4\xCE\xCC"}}},
};

class EditorScreenshots : public EditorWindowFixture {
protected:
    void SetUp() override {
        RegisterDeviceFonts(m_fonts, Q415V_BUILD_FONT_DIR);
        CreateInterfaceFonts();
        ASSERT_TRUE(QDir().mkpath(Q415V_SCREENSHOT_DIR));
        EditorWindowFixture::SetUp();
    }
    void TearDown() override {
        EditorWindowFixture::TearDown();
        DeleteInterfaceFonts();
        RemoveDeviceFonts(m_fonts, Q415V_BUILD_FONT_DIR);
    }

    void Save(const QString& name) {
        const QString path = QString("%1/editor_%2.png").arg(Q415V_SCREENSHOT_DIR, name);
        EXPECT_TRUE(m_dialog->grab().toImage().save(path)) << path.toStdString();
    }

    // Every visible caption of the page fits the control that shows it.
    void ExpectCaptionsFit(const std::string& where) {
        for (QLabel* label : Window().findChildren<QLabel*>()) {
            if (label->isVisible()) {
                const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
                EXPECT_LE(width, label->width()) << where << ": " << label->text().toStdString();
            }
        }
        for (QAbstractButton* button : Window().findChildren<QAbstractButton*>()) {
            if (button->isVisible()) {
                const int width = QFontMetrics(button->font()).horizontalAdvance(button->text());
                // A radio's indicator or a button's frame takes about 20 pixels.
                EXPECT_LE(width + 20, button->width())
                    << where << ": " << button->text().toStdString();
            }
        }
    }

    // The fields show the record on show, field by field.
    void ExpectRecordShown(int selector, const std::string& where) {
        const auto& fields = kSamples.at(selector)[0];
        for (std::size_t field = 0; field < fields.size(); ++field) {
            EXPECT_EQ(Window().EditText(id::kEdits[field]), fields[field]) << where << field;
        }
    }

    QtFontRegistrar m_fonts;
};

TEST_F(EditorScreenshots, BothViewsOfFiveSectionsInBothLanguages) {
    const char* languages[] = {"german", "russian"};
    for (int language = 0; language < 2; ++language) {
        Open(language);
        ShowEditor();
        for (const auto& [selector, records] : kSamples) {
            WriteSection(selector, records);
            Load(selector);
            const QString name = QString("%1_section%2").arg(languages[language]).arg(selector);
            const std::string where = name.toStdString() + " ";
            ASSERT_TRUE(Page().IsSectionView());
            EXPECT_TRUE(Window().RecordList()->isVisible());
            EXPECT_EQ(Window().RecordList()->model()->rowCount(), static_cast<int>(records.size()));
            EXPECT_TRUE(qobject_cast<QAbstractButton*>(Control(editor_id::SectionRadio(selector)))
                            ->isChecked());
            ExpectCaptionsFit(where + "section view");
            Save(name + "_sections");
            Page().OnToggleView();
            ASSERT_FALSE(Page().IsSectionView());
            EXPECT_FALSE(Control(id::kSectionGroup)->isVisible());
            EXPECT_TRUE(Control(id::kFieldGroup)->isVisible());
            ExpectRecordShown(selector, where);
            ExpectCaptionsFit(where + "record view");
            Save(name + "_record");
            Page().OnToggleView();
        }
    }
}

TEST_F(EditorScreenshots, AFrameInTheMiddleOfTheSlide) {
    WriteSection(1, kSamples.at(1));
    ShowEditor();
    Load(1);
    const int half = Page().Layout().D() / 2;
    int grabbed = -1;
    Window().SetSlideObserver([this, half, &grabbed](int offset) {
        if (grabbed < 0 && offset >= half / 2) {
            grabbed = offset;
            EXPECT_EQ(Window().x(), DialogRectToPixels(kEditorPageRect).x() - offset);
            Save("german_slide_middle");
        }
    });
    Page().OnToggleView();
    Window().SetSlideObserver({});
    EXPECT_GT(grabbed, 0);
    EXPECT_LT(grabbed, half);
    EXPECT_EQ(Window().pos(), DialogRectToPixels(kEditorPageRect).topLeft());
}

} // namespace
} // namespace q415v::test
