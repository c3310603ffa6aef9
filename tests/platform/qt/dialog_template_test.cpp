/*
 * Tests building a fixed-size Qt dialog from a static template of controls laid out in dialog
 * units. The unit tests pin the conversion to pixels; the builder tests check the dialog's size
 * and title, each control's widget type, style, geometry and id, radio-button groups, a factory
 * that replaces chosen widgets, and that partial repaints of a group box match a whole paint.
 */
#include "platform/qt/dialog_template.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <gtest/gtest.h>

namespace q415v {
namespace {

TEST(DialogUnits, ConvertWithTheBaseUnitsOfTheDialogFont) {
    struct Case {
        int units;
        int x;
        int y;
    };
    // The expected values fit x = units * 6 / 4 and y = units * 13 / 8, truncated: 247 units give
    // 370.5 and 401.375, so 370 and 401.
    const Case cases[] = {{0, 0, 0},    {1, 1, 1},    {2, 3, 3},      {8, 12, 13},
                          {14, 21, 22}, {58, 87, 94}, {247, 370, 401}};
    for (const Case& c : cases) {
        EXPECT_EQ(DialogUnitsToPixelsX(c.units), c.x) << c.units;
        EXPECT_EQ(DialogUnitsToPixelsY(c.units), c.y) << c.units;
    }
}

// Converting each edge rather than the size keeps sums exact: 36 units down and 14 high give edges
// 58 and 81, so height 23, where 14 units alone would give 22.
TEST(DialogUnits, RectanglesConvertTheirEdgesSoNeighboursStayAdjacent) {
    // 72 + 50 = 122 units: left 108, right 183.
    EXPECT_EQ(DialogRectToPixels({72, 36, 50, 14}), QRect(108, 58, 75, 23));
    // Two controls touching at x = 23 units still touch in pixels.
    const QRect left = DialogRectToPixels({1, 1, 22, 10});
    const QRect right = DialogRectToPixels({23, 1, 22, 10});
    // Both edges at 23 units become pixel 34, and QRect's right() is the last pixel inside, hence
    // the + 1.
    EXPECT_EQ(left.right() + 1, right.left());
    EXPECT_EQ(DialogSizeToPixels(247, 58), QSize(370, 94));
}

constexpr std::array<ControlTemplate, 10> kControls{{
    {10, ControlKind::StaticText, {4, 4, 60, 8}, kTextCentred, "Titel"},
    {11, ControlKind::GroupBox, {4, 16, 80, 40}, kGroupStart, "Gruppe"},
    {12, ControlKind::RadioButton, {8, 26, 60, 10}, kGroupStart, "a"},
    {13, ControlKind::RadioButton, {8, 38, 60, 10}, kStyleNone, "b"},
    {14, ControlKind::RadioButton, {90, 26, 60, 10}, kGroupStart, "c"},
    {15, ControlKind::DropList, {90, 40, 60, 80}},
    {16, ControlKind::Edit, {4, 60, 60, 30}, kMultiLine | kReadOnly},
    {17, ControlKind::ProgressBar, {70, 60, 60, 8}, kHidden},
    {18, ControlKind::DefaultButton, {70, 72, 40, 14}, kDisabled, "OK"},
    {kStaticId, ControlKind::Custom, {0, 0, 10, 10}},
}};
// The title is split after the hex escape because F is also a hex digit and would otherwise become
// part of the escape.
constexpr DialogTemplate kTemplate{999, 160, 100,
                                   "PR\x82"
                                   "FUNG",
                                   kControls};

TEST(DialogBuilder, MakesAFixedSizeDialogWithEveryControlInPlace) {
    QWidget dialog;
    const DialogControls controls = BuildDialog(kTemplate, &dialog);

    EXPECT_EQ(dialog.minimumSize(), QSize(240, 162));
    EXPECT_EQ(dialog.maximumSize(), QSize(240, 162));
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("PRÜFUNG"));
    EXPECT_EQ(controls.All().size(), 9u); // the static without an id is not listed
    for (const ControlTemplate& control : kControls) {
        // The drop list is checked apart, below, since its height differs from the template's.
        if (control.id == kStaticId || control.kind == ControlKind::DropList) {
            continue;
        }
        EXPECT_EQ(controls.Widget(control.id)->geometry(), DialogRectToPixels(control.rect))
            << control.id;
        EXPECT_EQ(controls.Widget(control.id)->property("controlId").toInt(), control.id);
    }
    // Its template height of 80 units would be 130 pixels; the widget gets only the closed combo
    // box's 21.
    EXPECT_EQ(controls.Widget(15)->geometry(), QRect(135, 65, 90, 21)); // closed height
    EXPECT_EQ(controls.Widget(99), nullptr);
}

TEST(DialogBuilder, MakesTheWidgetOfEachKindWithItsStyle) {
    QWidget dialog;
    const DialogControls controls = BuildDialog(kTemplate, &dialog);

    ASSERT_NE(controls.Get<QLabel>(10), nullptr);
    EXPECT_EQ(controls.Get<QLabel>(10)->text(), "Titel");
    EXPECT_TRUE(controls.Get<QLabel>(10)->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(controls.Get<QGroupBox>(11)->title(), "Gruppe");
    EXPECT_NE(controls.Get<QComboBox>(15), nullptr);
    ASSERT_NE(controls.Get<QPlainTextEdit>(16), nullptr);
    EXPECT_TRUE(controls.Get<QPlainTextEdit>(16)->isReadOnly());
    EXPECT_TRUE(controls.Get<QProgressBar>(17)->isHidden());
    EXPECT_TRUE(controls.Get<QPushButton>(18)->isDefault());
    EXPECT_FALSE(controls.Get<QPushButton>(18)->isEnabled());
    EXPECT_EQ(controls.Get<QLineEdit>(10), nullptr); // wrong type: no widget
}

TEST(DialogBuilder, RadioButtonsAreExclusiveOnlyWithinTheirGroup) {
    QWidget dialog;
    const DialogControls controls = BuildDialog(kTemplate, &dialog);
    auto* a = controls.Get<QRadioButton>(12);
    auto* b = controls.Get<QRadioButton>(13);
    auto* c = controls.Get<QRadioButton>(14);
    // a and c start different groups, so checking c leaves a checked.
    a->setChecked(true);
    c->setChecked(true);
    EXPECT_TRUE(a->isChecked());
    // b is in a's group, so it clears a but not c.
    b->setChecked(true);
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(c->isChecked());
}

TEST(DialogBuilder, TheWindowsFactoryMakesTheControlsItSubclasses) {
    QWidget dialog;
    const DialogControls controls =
        BuildDialog(kTemplate, &dialog, [](const ControlTemplate& control, QWidget* parent) {
            return control.id == 16 ? new QLineEdit(parent) : nullptr;
        });
    ASSERT_NE(controls.Get<QLineEdit>(16), nullptr);
    // The factory's widget still gets the template's geometry: 4, 60, 60, 30 units give 6, 97, 90,
    // 49.
    EXPECT_EQ(controls.Widget(16)->geometry(), QRect(6, 97, 90, 49));
    EXPECT_NE(controls.Get<QLabel>(10), nullptr);
}

// A repaint of part of a group box looks as the whole one does there: below its caption, where
// the box leaves itself out, and reaching into the caption, which hangs below the frame line;
// also once the caption and its font have changed.
TEST(DialogBuilder, AGroupBoxRepaintedInPartLooksAsWhenPaintedWhole) {
    QWidget dialog;
    const DialogControls controls = BuildDialog(kTemplate, &dialog);
    dialog.show();
    auto* group = controls.Get<QGroupBox>(11);
    for (int round = 0; round < 2; ++round) {
        // The second round repeats the checks after a larger font and a caption with descenders
        // change where the caption ends.
        if (round == 1) {
            QFont large = group->font();
            large.setPixelSize(20);
            group->setFont(large);
            group->setTitle(QStringLiteral("Gruppe mit Unterlaengen gjpq"));
        }
        QImage whole(dialog.size(), QImage::Format_ARGB32);
        dialog.render(&whole);
        // The frame is drawn: its left edge differs from the window beside it.
        const QRect frame = group->geometry();
        EXPECT_NE(whole.pixel(frame.left(), frame.center().y()),
                  whole.pixel(frame.left() - 2, frame.center().y()));
        const QRect contents(group->mapTo(&dialog, group->contentsRect().topLeft()),
                             group->contentsRect().size());
        // Strips from the top of the inside down, through the caption and below it.
        for (int top = contents.top(); top + 4 <= contents.bottom(); top += 2) {
            // Each strip is 4 pixels high and 2 pixels in from the sides, stepping by 2 so that
            // strips overlap.
            const QRect part(contents.left() + 2, top, contents.width() - 4, 4);
            QImage image(dialog.size(), QImage::Format_ARGB32);
            // Magenta marks any pixel the partial render leaves unpainted, so a gap shows as a
            // mismatch.
            image.fill(Qt::magenta);
            // Rendering only the region draws the strip as a partial repaint would, at its own
            // place in the image.
            dialog.render(&image, part.topLeft(), QRegion(part));
            EXPECT_EQ(image.copy(part), whole.copy(part))
                << "round " << round << ", from y " << part.y();
        }
    }
}

} // namespace
} // namespace q415v
