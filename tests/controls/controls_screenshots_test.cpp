// Pictures of the button bar in its states and of a shown tooltip, for people to look at. Each
// picture is checked for what a person sees in it: which icon each button shows, the raised or
// sunken frame of the button under the mouse, and the whole tip with its whole text.
#include "tests/controls/bar_dialog.h"

#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>

namespace q415v::test {
namespace {

enum class Frame { none, raised, sunken };
enum class Look { normal, hot, disabled };

// What a person should see of one button: its icon set (0 or 1 for the side button), the
// look of the icon and the frame around it.
struct ButtonView {
    int image = 0;
    Look look = Look::normal;
    Frame frame = Frame::none;
};
using BarView = std::array<ButtonView, 5>;

constexpr QSize kIconSize(32, 32);

// Pixels that a person could tell apart; blending translucent icon edges may round a unit
// differently.
int DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return a.width() * a.height();
    }
    const auto apart = [](int p, int q) { return std::abs(p - q) > 2; };
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            differing +=
                apart(p.red(), q.red()) || apart(p.green(), q.green()) || apart(p.blue(), q.blue());
        }
    }
    return differing;
}

class ControlsScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(Q415V_SCREENSHOT_DIR));
        m_dialog.ShowActive();
    }

    // The dialog with the tip drawn where it shows on the screen.
    QImage Picture() {
        QImage image = m_dialog.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        ToolTipWindow& tip = m_dialog.Tip();
        if (tip.isVisible()) {
            QPainter painter(&image);
            painter.drawPixmap(m_dialog.mapFromGlobal(tip.pos()), tip.grab());
        }
        return image;
    }
    void Save(const QImage& picture, const char* name) {
        const QString path = QStringLiteral(Q415V_SCREENSHOT_DIR "/controls_%1.png").arg(name);
        EXPECT_TRUE(picture.save(path)) << path.toStdString();
    }

    // The icon as it shows on the bar's background.
    QImage Icon(int button, const ButtonView& view) const {
        static const char* const names[] = {"keyboard", "help", "about", "exit"};
        const IconSet set = button == 0
                                ? ArtworkIconSet(view.image == 0 ? "side_latin" : "side_cyrillic")
                                : ArtworkIconSet(names[button - 1]);
        const QPixmap& pixmap = view.look == Look::hot        ? set.hot
                                : view.look == Look::disabled ? set.disabled
                                                              : set.normal;
        QImage icon(kIconSize, QImage::Format_ARGB32);
        icon.fill(m_dialog.Bar()->palette().color(QPalette::Window));
        QPainter painter(&icon);
        painter.drawPixmap(0, 0, pixmap);
        return icon;
    }

    // Compares every button of the picture with the view a person should see.
    void ExpectBar(const QImage& picture, const BarView& bar) {
        ImageButtonBar* widget = m_dialog.Bar();
        const QColor light = widget->palette().color(QPalette::Light);
        const QColor shadow = widget->palette().color(QPalette::Shadow);
        for (int i = 0; i < 5; ++i) {
            const ButtonView& view = bar[static_cast<std::size_t>(i)];
            const QRect area(widget->mapTo(&m_dialog, widget->ButtonRect(i).topLeft()),
                             widget->ButtonRect(i).size());
            // A held button's icon sits one pixel right and down; the frame covers the edge.
            const QPoint icon = area.topLeft() + QPoint(1, 1) * (view.frame == Frame::sunken);
            const QRect inner(2, 2, kIconSize.width() - 4, kIconSize.height() - 4);
            EXPECT_EQ(
                DifferingPixels(picture.copy(inner.translated(icon)), Icon(i, view).copy(inner)), 0)
                << "icon of button " << i;
            const QRgb corner = picture.pixel(area.topLeft());
            const Frame frame = corner == light.rgb()    ? Frame::raised
                                : corner == shadow.rgb() ? Frame::sunken
                                                         : Frame::none;
            EXPECT_EQ(frame, view.frame) << "frame of button " << i;
        }
    }

    BarDialog m_dialog{BarDialog::Icons::Artwork};
};

TEST_F(ControlsScreenshots, BarStates) {
    ImageButtonBar* bar = m_dialog.Bar();
    const ButtonView normal;
    const ButtonView lit{0, Look::hot, Frame::raised};
    const ButtonView held{0, Look::hot, Frame::sunken};
    const ButtonView off{0, Look::disabled, Frame::none};

    QImage picture = Picture();
    ExpectBar(picture, {normal, normal, normal, normal, normal});
    Save(picture, "bar_normal");

    QTest::mouseMove(bar, m_dialog.ButtonCentre(1));
    picture = Picture();
    ExpectBar(picture, {normal, lit, normal, normal, normal});
    Save(picture, "bar_hot");

    const QPoint about = m_dialog.ButtonCentre(3);
    QTest::mouseMove(bar, about);
    QTest::mousePress(bar, Qt::LeftButton, {}, about);
    picture = Picture();
    ExpectBar(picture, {normal, normal, normal, held, normal});
    Save(picture, "bar_pressed");
    QTest::mouseMove(bar, QPoint(about.x(), 60));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(about.x(), 60));

    // During a transfer: About and exit are off; the side button shows the other side.
    bar->SetButtonDisabled(3, true);
    bar->SetButtonDisabled(4, true);
    bar->SetButtonImage(0, 1);
    QTest::mouseMove(bar, m_dialog.ButtonCentre(4));
    picture = Picture();
    ExpectBar(picture, {ButtonView{1, Look::normal, Frame::none}, normal, normal, off, off});
    Save(picture, "bar_transfer");
}

TEST_F(ControlsScreenshots, ToolTipShown) {
    QTest::mouseMove(m_dialog.Bar(), m_dialog.ButtonCentre(1));
    m_dialog.Tip().OnShowTimer();
    ASSERT_TRUE(m_dialog.Tip().isVisible());
    // Room below the dialog for the tip.
    m_dialog.resize(m_dialog.width(), m_dialog.height() + 40);
    const QImage picture = Picture();

    // The whole tip below the pointer, wide enough for its whole text.
    const ToolTipWindow& tip = m_dialog.Tip();
    const QRect shown(m_dialog.mapFromGlobal(tip.pos()), tip.size());
    EXPECT_TRUE(picture.rect().contains(shown));
    EXPECT_GT(shown.top(), m_dialog.Bar()->mapTo(&m_dialog, m_dialog.ButtonCentre(1)).y());
    EXPECT_EQ(tip.Model().Text(), kToolTexts[1]);
    EXPECT_LT(QFontMetrics(tip.font()).horizontalAdvance(kToolTexts[1]), tip.width());
    ExpectBar(picture, {ButtonView{}, ButtonView{0, Look::hot, Frame::raised}, ButtonView{},
                        ButtonView{}, ButtonView{}});
    Save(picture, "tooltip");
}

} // namespace
} // namespace q415v::test
