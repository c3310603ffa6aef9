// A picture of a device-text field and of the two kinds of date-time picker, for people to
// look at; the test checks first that what shows fits and says what the values hold.
#include "controls/date_time_picker.h"
#include "data/date_time.h"
#include "textentry/device_text_edit.h"

#include <QDir>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace q415v {
namespace {

// The device letters Ä Ö Ü ß (128 to 131) and Cyrillic capitals, on two lines.
constexpr char kFieldText[] = "\x80\x81\x82\x83 \xCC\xCE\xD1\xCA\xC2\xC0\r\n"
                              "STRA\x83"
                              "E 5, \xC6\xC8\xC2\xDB\xC5 \xDF\xC7\xDB\xCA\xC8";

class TextEntryScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(Q415V_SCREENSHOT_DIR));
        // The glyphs of the program's interface font, at its 11 pixels.
        QFont font("DejaVu Sans");
        font.setPixelSize(11);
        m_panel.setFont(font);
        m_panel.resize(260, 150);
        m_edit.setGeometry(10, 10, 240, 60);
        m_date.setGeometry(10, 80, 110, 22);
        m_time.setGeometry(130, 80, 120, 22);
        m_clock12.setGeometry(130, 112, 120, 22);
        m_panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_panel));
    }

    // Every line of the field shows whole, without wrapping or scrolling.
    void ExpectFieldShowsAll() {
        const QFontMetrics metrics(m_edit.font());
        const QStringList lines = m_edit.toPlainText().split('\n');
        for (const QString& line : lines) {
            EXPECT_LE(metrics.horizontalAdvance(line) + 8, m_edit.viewport()->width())
                << line.toStdString();
        }
        EXPECT_LE(static_cast<int>(lines.size()) * metrics.lineSpacing() + 8,
                  m_edit.viewport()->height());
        EXPECT_EQ(m_edit.verticalScrollBar()->maximum(), 0);
    }

    // The picker shows the value in the locale's format, and the text fits its box.
    static void ExpectPickerShows(DateTimePicker& picker, int kind, const DateLocale& locale) {
        const QString shown = picker.text();
        std::string expected = FormatDateTime(picker.Value(), kind, locale);
        if (locale.timeFormat == "0" && kind == DT_KIND_TIME) {
            expected.insert(expected.size() - 2, " ");
        }
        EXPECT_EQ(shown.toStdString(), expected);
        const auto* box = picker.findChild<QLineEdit*>();
        ASSERT_NE(box, nullptr);
        EXPECT_LE(QFontMetrics(picker.font()).horizontalAdvance(shown) + 4, box->width())
            << shown.toStdString();
    }

    QWidget m_panel;
    DeviceTextEdit m_edit{&m_panel};
    DateLocale m_dayFirst{"1", "1"};
    DateLocale m_twelveHour{"1", "0"};
    DateTimePicker m_date{true, m_dayFirst, &m_panel};
    DateTimePicker m_time{false, m_dayFirst, &m_panel};
    DateTimePicker m_clock12{false, m_twelveHour, &m_panel};
};

TEST_F(TextEntryScreenshot, FieldAndPickers) {
    m_edit.SetText(kFieldText);
    m_date.SetValue(DateTimeValue::FromDate(2024, 5, 17));
    m_time.SetValue(DateTimeValue::FromTime(23, 59, 0));
    m_clock12.SetValue(DateTimeValue::FromTime(13, 30, 0));

    EXPECT_EQ(m_edit.toPlainText(), QString::fromUtf8("ÄÖÜß МОСКВА\nSTRAßE 5, ЖИВЫЕ ЯЗЫКИ"));
    ExpectFieldShowsAll();
    ExpectPickerShows(m_date, DT_KIND_DATE, m_dayFirst);
    ExpectPickerShows(m_time, DT_KIND_TIME, m_dayFirst);
    ExpectPickerShows(m_clock12, DT_KIND_TIME, m_twelveHour);

    const QString path = QStringLiteral(Q415V_SCREENSHOT_DIR "/textentry_field_and_pickers.png");
    EXPECT_TRUE(m_panel.grab().toImage().save(path)) << path.toStdString();
}

} // namespace
} // namespace q415v
