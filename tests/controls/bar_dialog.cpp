/*
 * Builds a test dialog from a two-control template, turning control 1078 into an ImageButtonBar
 * and control 1001 into a line edit. The constructor fills the bar with a toggle button and four
 * plain buttons, using either drawn letter icons or the artwork from resources. It adds a tooltip
 * tool for each button. Messages that the bar sends arrive in HandleMessage, which records them
 * and calls onMessage.
 */
#include "tests/controls/bar_dialog.h"

#include "platform/qt/dialog_template.h"

#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QPainter>
#include <QTest>
#include <array>

namespace q415v::test {
namespace {

// The bar's id, which the factory below turns into an ImageButtonBar; every other id is left to
// BuildDialog.
constexpr int kBarId = 1078;
constexpr int kEditId = 1001;

const ControlTemplate kControls[] = {
    {kBarId, ControlKind::Custom, {8, 8, 133, 25}, kStyleNone, ""},
    {kEditId, ControlKind::Edit, {8, 40, 120, 14}, kStyleNone, ""},
};
const DialogTemplate kTemplate{1, 180, 64, "bar", kControls};

// Draws a 32-pixel icon: a transparent two-pixel border around a filled square with the letter
// centred in black.
QPixmap MakeIcon(char letter, QColor fill) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(2, 2, 28, 28, fill);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QString(QChar(letter)));
    return pixmap;
}

} // namespace

IconSet MakeIconSet(char letter, QColor colour) {
    // Normal, hot (the colour lightened by half) and disabled (light grey) looks, so a test can
    // tell the three looks apart.
    return IconSet{MakeIcon(letter, colour), MakeIcon(letter, colour.lighter(150)),
                   MakeIcon(letter, Qt::lightGray)};
}

IconSet ArtworkIconSet(const char* name) {
    // Builds ":/icons/<name>_" so that each look's file name ends in normal.png, hot.png or
    // disabled.png.
    const QString base = QStringLiteral(":/icons/%1_").arg(QLatin1String(name));
    return IconSet{QPixmap(base + "normal.png"), QPixmap(base + "hot.png"),
                   QPixmap(base + "disabled.png")};
}

BarDialog::BarDialog(Icons icons) {
    const DialogControls controls =
        BuildDialog(kTemplate, this, [](const ControlTemplate& control, QWidget* parent) {
            return control.id == kBarId ? new ImageButtonBar(parent) : nullptr;
        });
    m_bar = controls.Get<ImageButtonBar>(kBarId);
    m_edit = controls.Get<QLineEdit>(kEditId);

    const QSize iconSize(32, 32);
    // Six icon sets for five buttons: the first two are the toggle button's two images.
    const std::array<IconSet, 6> sets =
        icons == Icons::Artwork
            ? std::array<IconSet, 6>{ArtworkIconSet("side_latin"), ArtworkIconSet("side_cyrillic"),
                                     ArtworkIconSet("keyboard"),   ArtworkIconSet("help"),
                                     ArtworkIconSet("about"),      ArtworkIconSet("exit")}
            : std::array<IconSet, 6>{MakeIconSet('L', Qt::cyan),
                                     MakeIconSet('C', Qt::green),
                                     MakeIconSet('K', Qt::yellow),
                                     MakeIconSet('H', Qt::magenta),
                                     MakeIconSet('A', QColor(90, 120, 230)),
                                     MakeIconSet('X', Qt::red)};
    // Button i spans 33 pixels from x = 34 * i, leaving a one-pixel gap; button 3, for example,
    // covers x 102 to 134.
    const auto rect = [](int i) { return QRect(34 * i, 0, 33, 33); };
    m_bar->AddToggleButton(rect(0), iconSize, sets[0], sets[1], kMainBarMessages[0]);
    for (int i = 1; i < 5; ++i) {
        // Sets 2 to 5 go to buttons 1 to 4, because the toggle used sets 0 and 1.
        m_bar->AddButton(rect(i), iconSize, sets[static_cast<std::size_t>(i) + 1],
                         kMainBarMessages[i]);
    }

    // The tip is created on the bar, so the tool rectangles are in the bar's coordinates, like
    // rect(i).
    m_tip.Create(m_bar);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    m_tip.setFont(font);
    for (int i = 0; i < 5; ++i) {
        // Tool ids run from 1 to 5 because tool i + 1 matches button i; an empty text is set on
        // each just before its real text.
        m_tip.AddTool("", rect(i), i + 1);
        m_tip.SetToolText(kToolTexts[i], i + 1);
    }
}

void BarDialog::ShowActive() {
    // The pointer starts outside, so that the first move onto a button is a move.
    QCursor::setPos(0, 0);
    move(100, 100);
    show();
    // Making the window active and focusing the edit gives the bar a real active window, so that
    // hover and tooltips behave as in the program.
    QApplication::setActiveWindow(this);
    m_edit->setFocus();
    (void)QTest::qWaitForWindowExposed(this);
}

// Always returns true, so every message the bar sends counts as handled; onMessage runs only after
// the message is recorded.
bool BarDialog::HandleMessage(const Msg& msg) {
    received.push_back(msg);
    if (onMessage) {
        onMessage(msg);
    }
    return true;
}

QPoint BarDialog::ButtonCentre(int index) const {
    // In the bar's coordinates; callers map it through the bar to reach dialog coordinates.
    return m_bar->ButtonRect(index).center();
}

} // namespace q415v::test
