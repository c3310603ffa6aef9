// Pictures of the button bar in its states and of a shown tooltip, for people to look at.
#include "tests/controls/bar_dialog.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace q415v::test {
namespace {

class ControlsScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(Q415V_SCREENSHOT_DIR));
        m_dialog.ShowActive();
    }

    // The dialog with the tip drawn where it shows on the screen.
    QImage Picture() {
        QImage image = m_dialog.grab().toImage();
        ToolTipWindow& tip = m_dialog.Tip();
        if (tip.isVisible()) {
            QPainter painter(&image);
            painter.drawPixmap(m_dialog.mapFromGlobal(tip.pos()), tip.grab());
        }
        return image;
    }
    void Save(const char* name) {
        const QString path = QStringLiteral(Q415V_SCREENSHOT_DIR "/controls_%1.png").arg(name);
        EXPECT_TRUE(Picture().save(path)) << path.toStdString();
    }

    BarDialog m_dialog{BarDialog::Icons::Artwork};
};

TEST_F(ControlsScreenshots, BarStates) {
    ImageButtonBar* bar = m_dialog.Bar();
    Save("bar_normal");

    QTest::mouseMove(bar, m_dialog.ButtonCentre(1));
    Save("bar_hot");

    const QPoint about = m_dialog.ButtonCentre(3);
    QTest::mouseMove(bar, about);
    QTest::mousePress(bar, Qt::LeftButton, {}, about);
    Save("bar_pressed");
    QTest::mouseMove(bar, QPoint(about.x(), 60));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(about.x(), 60));

    // During a transfer: About and exit are off; the side button shows the other side.
    bar->SetButtonDisabled(3, true);
    bar->SetButtonDisabled(4, true);
    bar->SetButtonImage(0, 1);
    QTest::mouseMove(bar, m_dialog.ButtonCentre(4));
    Save("bar_transfer");
}

TEST_F(ControlsScreenshots, ToolTipShown) {
    QTest::mouseMove(m_dialog.Bar(), m_dialog.ButtonCentre(1));
    m_dialog.Tip().OnShowTimer();
    ASSERT_TRUE(m_dialog.Tip().isVisible());
    // Room below the dialog for the tip.
    m_dialog.resize(m_dialog.width(), m_dialog.height() + 40);
    Save("tooltip");
}

} // namespace
} // namespace q415v::test
