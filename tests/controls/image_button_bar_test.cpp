/*
 * Drives an ImageButtonBar inside a BarDialog with synthetic mouse events and checks what reaches
 * the dialog and what the bar paints. A click is a move, press and release at a button's centre.
 * Messages the bar sends land in the dialog's received list, and onMessage lets a test run code
 * while a message is handled. Pixel checks grab the bar's current painting and compare it with
 * palette colours, so they see the hot, pressed and disabled looks as drawn.
 */
#include "tests/controls/bar_dialog.h"

#include <QTest>
#include <gtest/gtest.h>

namespace q415v::test {
namespace {

class ImageButtonBarTest : public ::testing::Test {
protected:
    // Events are sent only after the dialog is shown and made active.
    void SetUp() override { m_dialog.ShowActive(); }

    // The move comes first so the pointer is over the button before it presses, as with a real
    // mouse.
    void Click(int index) {
        const QPoint p = m_dialog.ButtonCentre(index);
        QTest::mouseMove(m_dialog.Bar(), p);
        QTest::mousePress(m_dialog.Bar(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(m_dialog.Bar(), Qt::LeftButton, {}, p);
    }
    // The colour of a pixel of the bar as painted now.
    QRgb PixelAt(QPoint p) { return m_dialog.Bar()->grab().toImage().pixel(p); }
    // A palette colour as a QRgb, so it compares directly with PixelAt.
    QRgb Palette(QPalette::ColorRole role) { return m_dialog.Bar()->palette().color(role).rgb(); }

    BarDialog m_dialog;
};

// Runs the click test once for each button index of the main bar.
class EachButton : public ImageButtonBarTest, public ::testing::WithParamInterface<int> {};

TEST_P(EachButton, ClickSendsItsMessageToTheParent) {
    const int index = GetParam();
    Click(index);
    // Each click must give exactly one message, carrying the button's kMainBarMessages entry as
    // both message and wParam, with lParam zero.
    ASSERT_EQ(m_dialog.received.size(), 1U);
    const Msg& msg = m_dialog.received[0];
    EXPECT_EQ(msg.target, &m_dialog);
    EXPECT_EQ(msg.message, kMainBarMessages[index]);
    EXPECT_EQ(msg.wParam, kMainBarMessages[index]);
    EXPECT_EQ(msg.lParam, 0);
}

// Indices 0 to 4 cover the five buttons of the main bar.
INSTANTIATE_TEST_SUITE_P(MainBar, EachButton, ::testing::Range(0, 5));

TEST_F(ImageButtonBarTest, HandlerRunsBeforeTheReleaseFinishes) {
    // Starts true so the check fails if the handler never runs.
    bool pressedDuringHandler = true;
    m_dialog.onMessage = [&](const Msg&) {
        // Records whether button 3 still counts as pressed while its message is being handled.
        pressedDuringHandler = m_dialog.Bar()->Model().Button(3).pressed != 0;
        // The About handler disables the button it came from; the release must cope.
        m_dialog.Bar()->SetButtonDisabled(3, true);
    };
    Click(3);
    EXPECT_EQ(m_dialog.received.size(), 1U);
    // The pressed state must be cleared before the message goes out, and the button must not be
    // hot once the release ends.
    EXPECT_FALSE(pressedDuringHandler);
    EXPECT_EQ(m_dialog.Bar()->Model().Button(3).hot, 0);
}

TEST_F(ImageButtonBarTest, DragOffBeforeReleaseSendsNothing) {
    ImageButtonBar* bar = m_dialog.Bar();
    const QPoint on = m_dialog.ButtonCentre(1);
    // Same column as the button but at y 60, off the buttons.
    const QPoint off(on.x(), 60);
    QTest::mouseMove(bar, on);
    QTest::mousePress(bar, Qt::LeftButton, {}, on);
    QTest::mouseMove(bar, off);
    // Back on before the release: the press is not restored.
    QTest::mouseMove(bar, on);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, on);
    EXPECT_TRUE(m_dialog.received.empty());
}

TEST_F(ImageButtonBarTest, DisabledButtonSendsNothingAndShowsItsDisabledIcon) {
    ImageButtonBar* bar = m_dialog.Bar();
    // SetButtonDisabled returns true for an existing index.
    ASSERT_TRUE(bar->SetButtonDisabled(4, true));
    Click(4);
    EXPECT_TRUE(m_dialog.received.empty());
    EXPECT_EQ(bar->Model().Button(4).hot, 0);
    // The disabled look is light grey; its frame corner keeps the face colour.
    const QRect button = bar->ButtonRect(4);
    EXPECT_EQ(PixelAt(button.topLeft() + QPoint(4, 4)), QColor(Qt::lightGray).rgb());
    EXPECT_EQ(PixelAt(button.topLeft()), Palette(QPalette::Window));
}

TEST_F(ImageButtonBarTest, HotButtonIsFramedRaisedAndSunkenWhilePressed) {
    ImageButtonBar* bar = m_dialog.Bar();
    const QRect button = bar->ButtonRect(2);
    const QRgb light = Palette(QPalette::Light);
    const QRgb dark = Palette(QPalette::Shadow);
    QTest::mouseMove(bar, button.center());
    // While hot, the frame is light at the top left and shadow at the bottom right (raised).
    // Pressing swaps the two colours (sunken).
    EXPECT_EQ(PixelAt(button.topLeft()), light);
    EXPECT_EQ(PixelAt(button.bottomRight()), dark);
    QTest::mousePress(bar, Qt::LeftButton, {}, button.center());
    EXPECT_EQ(PixelAt(button.topLeft()), dark);
    EXPECT_EQ(PixelAt(button.bottomRight()), light);
    // The icon sits one pixel right and down while pressed: its square starts at 3, not 2.
    EXPECT_EQ(PixelAt(button.topLeft() + QPoint(2, 10)), Palette(QPalette::Window));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, button.center());
}

TEST_F(ImageButtonBarTest, CaptureHeldOverAButtonAndReleasedOffThem) {
    ImageButtonBar* bar = m_dialog.Bar();
    QTest::mouseMove(bar, m_dialog.ButtonCentre(0));
    // Being hot over a button, the bar holds the mouse grab.
    EXPECT_EQ(QWidget::mouseGrabber(), bar);
    // Outside the bar, the capture still brings the move to the bar, which lets go.
    QTest::mouseMove(&m_dialog, QPoint(20, 90));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // Leaving drops both the grab and the hot state.
    EXPECT_EQ(bar->Model().Button(0).hot, 0);
}

TEST_F(ImageButtonBarTest, SetButtonImageSwitchesTheToggleButtonsIcon) {
    ImageButtonBar* bar = m_dialog.Bar();
    // Four pixels in from the corner lies inside button 0's icon.
    const QPoint inside = bar->ButtonRect(0).topLeft() + QPoint(4, 4);
    EXPECT_EQ(PixelAt(inside), QColor(Qt::cyan).rgb());
    // Button 0 accepts image 1. Image 2 on it, an image change on button 1 and disabling index 5
    // are refused, and the painting stays green.
    EXPECT_TRUE(bar->SetButtonImage(0, 1));
    EXPECT_EQ(PixelAt(inside), QColor(Qt::green).rgb());
    EXPECT_FALSE(bar->SetButtonImage(0, 2));
    EXPECT_FALSE(bar->SetButtonImage(1, 1));
    EXPECT_FALSE(bar->SetButtonDisabled(5, true));
    EXPECT_EQ(PixelAt(inside), QColor(Qt::green).rgb());
}

TEST_F(ImageButtonBarTest, RightButtonSendsNothing) {
    ImageButtonBar* bar = m_dialog.Bar();
    const QPoint p = m_dialog.ButtonCentre(2);
    QTest::mouseMove(bar, p);
    // A right-button press and release sends nothing; only the left button clicks.
    QTest::mousePress(bar, Qt::RightButton, {}, p);
    QTest::mouseRelease(bar, Qt::RightButton, {}, p);
    EXPECT_TRUE(m_dialog.received.empty());
}

} // namespace
} // namespace q415v::test
