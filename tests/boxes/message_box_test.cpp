/*
 * Checks MessageBoxDialog, which builds a box from a dialog template and MessageBoxParams: which
 * buttons show and where, the texts and fonts, the icon for each kind, centring on the screen, and
 * the result each way of closing gives. CentredTopLeft is also tested directly with worked
 * rectangles. The last test checks that the two shared boxes use templates 180 and 205.
 */
#include "boxes/message_box.h"
#include "boxes/message_box_dialog.h"
#include "boxes/message_box_layout.h"
#include "boxes/message_box_templates.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace q415v {
namespace {

using namespace message_box_id;

// Every box here has "OK" first; an empty second or third text leaves that button hidden.
MessageBoxParams Params(std::string second, std::string third = "") {
    MessageBoxParams params;
    params.font = QFont("DejaVu Sans");
    params.font.setPixelSize(11);
    params.kind = MessageKind::question;
    params.title = "PN318K Link";
    params.firstButton = "OK";
    params.secondButton = std::move(second);
    params.thirdButton = std::move(third);
    // "ДАННЫЕ ÄÖÜß" in the interface encoding.
    params.message = "\xC4\xC0\xCD\xCD\xDB\xC5 \x80\x81\x82\x83";
    return params;
}

// One expected layout: the template, the texts of buttons two and three, and each button's left
// edge.
struct LayoutCase {
    const char* name;
    const DialogTemplate& tmpl;
    const char* second;
    const char* third;
    // Left edges in pixels; -1 for a hidden button.
    int left1;
    int left2;
    int left3;
};

// The small box is 370 pixels wide, the large one 394; buttons are 75 pixels wide.
const LayoutCase kLayouts[] = {
    {"small, one button centred", SmallMessageBoxTemplate(), "", "", 148, -1, -1},
    {"small, two buttons as placed", SmallMessageBoxTemplate(), "Nein", "", 108, 189, -1},
    {"small, three buttons round the centre", SmallMessageBoxTemplate(), "Nein", "Hilfe", 65, 148,
     231},
    {"large, one button centred", LargeMessageBoxTemplate(), "", "", 160, -1, -1},
    {"large, two buttons as placed", LargeMessageBoxTemplate(), "Stop", "", 118, 201, -1},
    {"large, three buttons round the centre", LargeMessageBoxTemplate(), "Stop", "Hilfe", 77, 160,
     243},
    // A third button without a second: the row keeps its place, the middle stays empty.
    {"small, first and third", SmallMessageBoxTemplate(), "", "Hilfe", 65, -1, 231},
};

TEST(MessageBox, LaysItsButtonsOutByHowManyHaveText) {
    for (const LayoutCase& c : kLayouts) {
        MessageBoxDialog box(c.tmpl, Params(c.second, c.third));
        box.show();
        const int lefts[] = {c.left1, c.left2, c.left3};
        for (int id : {kButton1, kButton2, kButton3}) {
            QPushButton* button = box.Button(id);
            // The indexing assumes kButton1 to kButton3 are 1 to 3, mapping them onto left1 to
            // left3.
            const int expected = lefts[id - 1];
            // Hidden and disabled go together, so a button without text can be reached neither by
            // mouse nor by keyboard.
            EXPECT_EQ(button->isVisible(), expected >= 0) << c.name << ", button " << id;
            EXPECT_EQ(button->isEnabled(), expected >= 0) << c.name << ", button " << id;
            if (expected >= 0) {
                EXPECT_EQ(button->x(), expected) << c.name << ", button " << id;
                EXPECT_EQ(button->width(), 75) << c.name;
            }
        }
        // All buttons share one row; it sits at 58 pixels in the small box and 157 in the large
        // one.
        EXPECT_EQ(box.Button(kButton1)->y(), &c.tmpl == &SmallMessageBoxTemplate() ? 58 : 157)
            << c.name;
    }
}

TEST(MessageBox, ShowsTheParametersInTheInterfaceFont) {
    MessageBoxParams params = Params("Abbrechen", "Mehr");
    params.message += "\r\nZweite Zeile";
    MessageBoxDialog box(LargeMessageBoxTemplate(), params);

    EXPECT_EQ(box.windowTitle(), "PN318K Link");
    // The CRLF line break in the message becomes a single newline in the label.
    EXPECT_EQ(box.Message()->text(), QString::fromUtf8("ДАННЫЕ ÄÖÜß\nZweite Zeile"));
    EXPECT_EQ(box.Button(kButton1)->text(), "OK");
    EXPECT_EQ(box.Button(kButton2)->text(), "Abbrechen");
    EXPECT_EQ(box.Button(kButton3)->text(), "Mehr");
    for (QWidget* widget :
         {static_cast<QWidget*>(box.Message()), static_cast<QWidget*>(box.Button(kButton1)),
          static_cast<QWidget*>(box.Button(kButton2)),
          static_cast<QWidget*>(box.Button(kButton3))}) {
        EXPECT_EQ(widget->font().pixelSize(), 11);
    }
    // The box takes the large template's size, 394 by 193 pixels, however many buttons show.
    EXPECT_EQ(box.size(), QSize(394, 193));
    EXPECT_EQ(box.focusWidget(), box.Button(kButton1));
    // The first button takes the focus and is the default, so Enter picks it.
    EXPECT_TRUE(box.Button(kButton1)->isDefault());
}

TEST(MessageBox, ShowsTheStandardIconOfItsKindAndNoneForNone) {
    for (MessageKind kind : {MessageKind::stop, MessageKind::question, MessageKind::information}) {
        MessageBoxParams params = Params("");
        params.kind = kind;
        MessageBoxDialog box(SmallMessageBoxTemplate(), params);
        EXPECT_FALSE(box.Icon()->pixmap().isNull()) << static_cast<int>(kind);
    }
    MessageBoxParams params = Params("");
    params.kind = MessageKind::none;
    MessageBoxDialog box(SmallMessageBoxTemplate(), params);
    EXPECT_TRUE(box.Icon()->pixmap().isNull());
}

TEST(MessageBox, OpensCentredOnThePrimaryScreen) {
    MessageBoxDialog box(SmallMessageBoxTemplate(), Params(""));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Before it is shown, the box already sits at the centre of the primary screen's available
    // area for its 370 by 94 size.
    EXPECT_EQ(box.pos(), CentredTopLeft(area, QSize(370, 94)));
    // Worked case: (1023 - 370) / 2 = 326 and (737 - 94) / 2 = 321, so halves round down.
    EXPECT_EQ(CentredTopLeft(QRect(0, 0, 1023, 737), QSize(370, 94)), QPoint(326, 321));
    // The area's origin is added: 100 + (800 - 370) / 2 = 315 and 20 + (600 - 94) / 2 = 273.
    EXPECT_EQ(CentredTopLeft(QRect(100, 20, 800, 600), QSize(370, 94)), QPoint(315, 273));
}

TEST(MessageBox, EachButtonEndsItWithItsResult) {
    // The third button's result is 7, not 3, so callers cannot treat the result as the button's
    // position.
    const std::pair<int, int> cases[] = {{kButton1, 1}, {kButton2, 2}, {kButton3, 7}};
    for (const auto& [id, result] : cases) {
        MessageBoxDialog box(SmallMessageBoxTemplate(), Params("Nein", "Hilfe"));
        QSignalSpy finished(&box, &QDialog::finished);
        box.show();
        QTest::mouseClick(box.Button(id), Qt::LeftButton);
        ASSERT_EQ(finished.count(), 1) << id;
        EXPECT_EQ(finished.front().front().toInt(), result) << id;
        EXPECT_FALSE(box.isVisible());
    }
}

// Escape gives 2, the second button's result, even when that button is hidden.
TEST(MessageBox, EscapeEndsItWithTwoEvenWithOneButton) {
    MessageBoxDialog box(SmallMessageBoxTemplate(), Params(""));
    QSignalSpy finished(&box, &QDialog::finished);
    box.show();
    QTest::keyClick(&box, Qt::Key_Escape);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.front().front().toInt(), 2);
}

TEST(MessageBox, TheTitleBarCannotCloseIt) {
    MessageBoxDialog box(SmallMessageBoxTemplate(), Params("Nein"));
    QSignalSpy finished(&box, &QDialog::finished);
    box.show();
    // close() returns false because the box refuses it; only its buttons or Escape end it.
    EXPECT_FALSE(box.close());
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(MessageBox, TheTwoBoxesDifferOnlyInTheirTemplates) {
    // The two shared boxes are told apart only by their template ids, 180 for the small box and
    // 205 for the large.
    EXPECT_EQ(g_smallMessageBox.Template().id, 180);
    EXPECT_EQ(g_largeMessageBox.Template().id, 205);
}

} // namespace
} // namespace q415v
