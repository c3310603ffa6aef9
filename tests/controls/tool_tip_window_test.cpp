/*
 * Checks the ToolTipWindow that BarDialog shows for its button bar: when its show timer starts,
 * where and at what size it appears, and what hides it. Resting on a button is a pointer move to
 * its centre. DelayEnds calls OnShowTimer directly instead of waiting, so each test decides when
 * the delay ends. Clearing the active window stands for another program having the focus.
 */
#include "tests/controls/bar_dialog.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

namespace q415v::test {
namespace {

class ToolTipWindowTest : public ::testing::Test {
protected:
    void SetUp() override { m_dialog.ShowActive(); }

    // Moves the pointer onto a button's centre, which starts the show timer when the tip is idle.
    void RestOn(int index) { QTest::mouseMove(m_dialog.Bar(), m_dialog.ButtonCentre(index)); }
    // What the 400 ms show timer does when it fires.
    void DelayEnds() { m_dialog.Tip().OnShowTimer(); }
    bool TipShown() { return m_dialog.Tip().isVisible(); }

    BarDialog m_dialog;
};

TEST_F(ToolTipWindowTest, ShownBelowThePointerAfterTheDelay) {
    ToolTipWindow& tip = m_dialog.Tip();
    RestOn(3);
    EXPECT_TRUE(tip.IsShowTimerActive());
    // The show delay is pinned at 400 ms.
    EXPECT_EQ(ToolTipWindow::kDelayMs, 400);
    EXPECT_FALSE(TipShown());

    DelayEnds();
    ASSERT_TRUE(TipShown());
    EXPECT_EQ(tip.Model().Text(), "About");
    const QPoint cursor = QCursor::pos();
    EXPECT_EQ(cursor, m_dialog.Bar()->mapToGlobal(m_dialog.ButtonCentre(3)));
    // The tip's left edge sits at the pointer's x and its top lies below the pointer.
    EXPECT_EQ(tip.pos().x(), cursor.x());
    EXPECT_GT(tip.pos().y(), cursor.y());
    const QFontMetrics metrics(tip.font());
    // The size is the text's advance plus 8 by the line height plus 4. For example, text 30 pixels
    // wide in a 15-pixel font gives a 38 by 19 tip.
    EXPECT_EQ(tip.size(),
              QSize(metrics.horizontalAdvance(QStringLiteral("About")) + 8, metrics.height() + 4));
    // Showing it does not take the focus from the dialog.
    EXPECT_EQ(QApplication::activeWindow(), &m_dialog);
}

TEST_F(ToolTipWindowTest, LeavingTheButtonsHidesItAtOnce) {
    RestOn(1);
    DelayEnds();
    ASSERT_TRUE(TipShown());
    // (20, 90) of the dialog is off the bar, so the tip hides and the timer stops at once, without
    // any delay.
    QTest::mouseMove(&m_dialog, QPoint(20, 90));
    EXPECT_FALSE(TipShown());
    EXPECT_FALSE(m_dialog.Tip().IsShowTimerActive());
}

TEST_F(ToolTipWindowTest, ClickHidesItUntilThePointerLeavesAndReturns) {
    ImageButtonBar* bar = m_dialog.Bar();
    RestOn(2);
    DelayEnds();
    ASSERT_TRUE(TipShown());
    const QPoint p = m_dialog.ButtonCentre(2);
    // The press hides the shown tip. A small move on the same button after the release must not
    // start the timer again.
    QTest::mousePress(bar, Qt::LeftButton, {}, p);
    EXPECT_FALSE(TipShown());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, p);
    QTest::mouseMove(bar, p + QPoint(1, 1));
    EXPECT_FALSE(m_dialog.Tip().IsShowTimerActive());

    // Only after leaving the buttons and coming back does the timer start again.
    QTest::mouseMove(&m_dialog, QPoint(20, 90));
    RestOn(2);
    EXPECT_TRUE(m_dialog.Tip().IsShowTimerActive());
    DelayEnds();
    EXPECT_TRUE(TipShown());
}

TEST_F(ToolTipWindowTest, ClickWhilePendingDoesNotCancelIt) {
    RestOn(0);
    const QPoint p = m_dialog.ButtonCentre(0);
    // A press while the timer runs leaves it running, so button 0's tip still appears.
    QTest::mousePress(m_dialog.Bar(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(m_dialog.Bar(), Qt::LeftButton, {}, p);
    DelayEnds();
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(m_dialog.Tip().Model().Text(), "Side");
}

TEST_F(ToolTipWindowTest, KeyPressHidesIt) {
    RestOn(4);
    DelayEnds();
    ASSERT_TRUE(TipShown());
    // A key press in the dialog's edit field also hides the tip.
    QTest::keyClick(m_dialog.Edit(), Qt::Key_A);
    EXPECT_FALSE(TipShown());
}

TEST_F(ToolTipWindowTest, NotShownWhileNoWindowOfTheProgramHasTheFocus) {
    // Another program is active.
    QApplication::setActiveWindow(nullptr);
    RestOn(3);
    // With no active window, resting starts no timer.
    EXPECT_FALSE(m_dialog.Tip().IsShowTimerActive());
    // Even a timer that was already running shows nothing now.
    DelayEnds();
    EXPECT_FALSE(TipShown());
}

TEST_F(ToolTipWindowTest, FocusLostWhilePendingShowsNothing) {
    RestOn(3);
    ASSERT_TRUE(m_dialog.Tip().IsShowTimerActive());
    QApplication::setActiveWindow(nullptr);
    DelayEnds();
    EXPECT_FALSE(TipShown());
    // A timer that fires without focus shows nothing and also ends its run.
    EXPECT_FALSE(m_dialog.Tip().IsShowTimerActive());
}

TEST_F(ToolTipWindowTest, TextsFollowSetToolText) {
    // SetToolText replaces the text of tool 5, which the fifth button shows. Its width is measured
    // on the text after conversion to Unicode.
    m_dialog.Tip().SetToolText("\xC2\xFB\xF5\xEE\xE4", 5); // "Выход" in the interface encoding
    RestOn(4);
    DelayEnds();
    EXPECT_EQ(m_dialog.Tip().Model().Text(), "\xC2\xFB\xF5\xEE\xE4");
    const QFontMetrics metrics(m_dialog.Tip().font());
    EXPECT_EQ(m_dialog.Tip().width(), metrics.horizontalAdvance(QString::fromUtf8("Выход")) + 8);
}

// Where the window system grants no pointer grab, the bar learns of the pointer leaving the
// window only by a leave event.
TEST_F(ToolTipWindowTest, LeaveEventOfTheBarEndsHotButtonAndTip) {
    ImageButtonBar* bar = m_dialog.Bar();
    RestOn(2);
    DelayEnds();
    ASSERT_TRUE(TipShown());
    // A bare Leave event sent to the bar must hide the tip, end the model's activity, clear the
    // hot button and release the grab.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar, &leave);
    EXPECT_FALSE(TipShown());
    EXPECT_FALSE(m_dialog.Tip().Model().IsActive());
    EXPECT_EQ(bar->Model().Button(2).hot, 0);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

} // namespace
} // namespace q415v::test
