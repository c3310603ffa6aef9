/*
 * Turns mouse, resize, hide and timer events into calls on KeyboardPictureModel, and each call
 * returns a PictureUpdate that Apply carries out. Apply starts or stops the roll timer, hands key
 * actions to the host, opens the web site, sets the cursor and schedules or forces a paint.
 * paintEvent asks the model which picture to show: the keyboard with its pressed and latched keys
 * inverted, the logo alone, or both while rolling. Keyboard pictures are drawn on first use and
 * cached by bitmap id. FocusWidgetHost passes keys on to the widget_messages functions for
 * whichever widget has the focus.
 */
#include "textentry/keyboard_picture.h"

#include "platform/message.h"
#include "platform/profile.h"
#include "resources/icon_resources.h"
#include "textentry/keyboard_artwork.h"
#include "textentry/widget_messages.h"
#include "texts/ansi_row.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QPainter>
#include <QUrl>
#include <algorithm>

namespace q415v {
namespace {

// Length of one roll tick; timerEvent divides the measured time by it to count the ticks that have
// passed.
constexpr int kRollIntervalMs = 10;

} // namespace

void FocusWidgetHost::Keystroke(unsigned virtualKey, bool release) {
    PostKeystroke(virtualKey, release);
}

void FocusWidgetHost::SendKey(unsigned message, unsigned virtualKey) {
    SendKeyMessage(QApplication::focusWidget(), message, virtualKey);
}

void FocusWidgetHost::SendCharacter(unsigned char byte, bool cyrillic) {
    q415v::SendCharacter(QApplication::focusWidget(), byte, cyrillic);
}

void FocusWidgetHost::OpenWebSite() {
    // With no entry in the profile the read yields the empty default, and nothing is opened.
    const std::string address = ApplicationProfile().ReadString("interface", "website", "");
    if (!address.empty()) {
        QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
    }
}

KeyboardPicture::KeyboardPicture(QWidget* parent) : QWidget(parent) {
    // Without the focus, clicks leave it on the widget being typed into, which is where the host's
    // focusWidget calls deliver.
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(kPictureWidth, kPictureHeight);
    // Allowed because paintEvent fills the whole rectangle before drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void KeyboardPicture::SetHost(KeyboardPictureHost* host) {
    // A null host falls back to the built-in host, so m_host is never null.
    m_host = host != nullptr ? host : &m_focusHost;
}

bool KeyboardPicture::ShowLayout(int id, bool plain) {
    // The widget is repainted only when the model accepts the layout.
    if (!m_model.ShowLayout(id, plain)) {
        return false;
    }
    update();
    return true;
}

void KeyboardPicture::LoadLogo() {
    m_logo = LogoImage();
    // The model needs the logo's size to lay out the logo and the roll; the empty update then only
    // refreshes the cursor and schedules a paint.
    m_model.LoadLogo(m_logo.width(), m_logo.height());
    Apply({});
}

void KeyboardPicture::ToggleLogo() {
    Apply(m_model.ToggleLogo(true));
}

void KeyboardPicture::FinishRoll() {
    Apply(m_model.FinishRoll());
}

void KeyboardPicture::RestoreState(int state) {
    m_model.RestoreState(state);
    // Finishing the roll right away lets a restored state appear in its final position without
    // running the timer.
    Apply(m_model.FinishRoll());
}

void KeyboardPicture::Apply(const PictureUpdate& update) {
    // Stop is handled before start, so an update that asks for both restarts the timer.
    if (update.stopTimer) {
        m_rollTimer.stop();
    }
    if (update.startTimer) {
        m_rollTimer.start(kRollIntervalMs, this);
        // The elapsed clock restarts with the timer, so the first tick is measured from the start.
        m_sinceTick.start();
    }
    // Decided once per update, so every character in it is decoded with the same code page.
    const bool cyrillic = m_model.ShownLayout() == kCyrillicLayout;
    for (const PictureKeyAction& action : update.actions) {
        if (action.kind == PictureKeyAction::Keystroke) {
            // A Keystroke action posts its release when its message is WM_KEYUP and its press
            // otherwise.
            m_host->Keystroke(action.code, action.message == WM_KEYUP);
        } else if (action.message == WM_CHAR) {
            m_host->SendCharacter(static_cast<unsigned char>(action.code), cyrillic);
        } else {
            m_host->SendKey(action.message, action.code);
        }
    }
    if (update.openWebSite) {
        m_host->OpenWebSite();
    }
    // The link cursor over the logo when it shows whole.
    if (m_model.DisplayState() == KeyboardPictureModel::kLogo) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    // repaint draws at once; update only schedules a paint.
    update.repaint ? repaint() : this->update();
}

const QImage& KeyboardPicture::KeyboardImage(int bitmapId) {
    auto it = m_images.find(bitmapId);
    if (it == m_images.end()) {
        // Each id is drawn only once. std::map nodes never move, so the returned reference stays
        // valid while more images are added.
        it = m_images.emplace(bitmapId, KeyboardArtwork(bitmapId)).first;
    }
    return it->second;
}

void KeyboardPicture::PaintKeyboard(QPainter& painter) {
    const int cx = m_model.CentreX();
    const int cy = m_model.CentreY();
    // The 240 x 80 picture is centred on the model's centre; with a centre of (160, 60) its top
    // left is (40, 20).
    painter.drawImage(cx - kPictureWidth / 2, cy - kPictureHeight / 2,
                      KeyboardImage(m_model.KeyboardBitmapId()));
    std::vector<PictureRect> inverted = m_model.FeedbackRects();
    if (m_model.CapsLatched()) {
        inverted.push_back(m_model.KeyRect(kCapsKey));
    }
    if (m_model.ShiftLatched()) {
        inverted.push_back(m_model.KeyRect(kShiftKey));
    }
    // A black fill in NotDestination mode inverts the pixels beneath it, so each rectangle shows
    // as a highlighted key.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    for (const PictureRect& r : inverted) {
        painter.fillRect(QRect(r.x, r.y, r.width, r.height), Qt::black);
    }
    // Restored so that later drawing with this painter is not inverted.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void KeyboardPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const int cx = m_model.CentreX();
    const int cy = m_model.CentreY();
    const int k = m_model.RollOffset();
    const int w = m_model.LogoWidth();
    const int h = m_model.LogoHeight();
    const QImage& keyboard = KeyboardImage(m_model.KeyboardBitmapId());
    switch (m_model.DisplayState()) {
    case KeyboardPictureModel::kKeyboard:
        PaintKeyboard(painter);
        break;
    case KeyboardPictureModel::kLogo:
        painter.drawImage(cx - w / 2, cy - h / 2, m_logo);
        break;
    case KeyboardPictureModel::kRollingToKeyboard:
        // The images are scaled into these rectangles. With k = 30 the keyboard is squeezed into a
        // band 50 pixels high starting at cy - 10, and the logo is drawn min(30, h) pixels high.
        painter.drawImage(QRect(cx - 120, cy - 40 + k, 240, std::max(80 - k, 0)), keyboard);
        painter.drawImage(QRect(cx - w / 2, cy - h / 2, w, std::min(k, h)), m_logo);
        break;
    default:
        // The default case squeezes the keyboard into the k pixels above cy + 40 and shrinks the
        // logo to h - k pixels, stopping at zero.
        painter.drawImage(QRect(cx - 120, cy + 40 - k, 240, k), keyboard);
        painter.drawImage(QRect(cx - w / 2, cy - h / 2, w, std::max(h - k, 0)), m_logo);
        break;
    }
}

void KeyboardPicture::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        Apply(m_model.OnLeftButtonDown(p.x(), p.y()));
    } else if (event->button() == Qt::RightButton) {
        // A right click toggles the logo wherever it lands.
        ToggleLogo();
    }
}

void KeyboardPicture::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Apply(m_model.OnLeftButtonUp());
    }
}

void KeyboardPicture::hideEvent(QHideEvent* event) {
    // A held key is let go when the window goes away under it.
    Apply(m_model.OnLeftButtonUp());
    QWidget::hideEvent(event);
}

void KeyboardPicture::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Runs after the base class, so width() and height() already hold the new size.
    Apply(m_model.OnSize(width(), height()));
}

void KeyboardPicture::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_rollTimer.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    // Ticks that a busy machine could not deliver count as queued behind this one.
    const int ticks = std::max<qint64>(1, m_sinceTick.restart() / kRollIntervalMs);
    // The model gets only the extra ticks. For example, 35 ms gives 3 ticks and OnTimer(2), while
    // anything under 20 ms gives 0.
    Apply(m_model.OnTimer(ticks - 1));
}

} // namespace q415v
