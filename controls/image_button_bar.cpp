/*
 * Draws an image button bar and feeds its mouse events to a ButtonBarModel. Each resulting
 * BarUpdate is applied by repainting the listed buttons and grabbing or releasing the mouse. Each
 * button's icons, icon size and accessible name sit in three vectors that run parallel to the
 * model's buttons, so Add appends to all three before the model hands out the matching index. A
 * click sends the button's message to the parent widget. On a release the messages go out before
 * the capture is settled, and the bar checks after each message whether a handler has destroyed
 * it.
 */
#include "controls/image_button_bar.h"

#include "controls/image_button_bar_accessible.h"
#include "platform/message.h"
#include "platform/qt/message_model.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <limits>

namespace q415v {
namespace {

// A point outside every button.
constexpr ControlPoint kNowhere{std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};

ControlRect ToControlRect(const QRect& rect) {
    // ControlRect takes right and bottom one past the last pixel, unlike QRect::right(), and
    // ButtonRect subtracts them back. Example: QRect(10, 4, 24, 24) becomes 10, 4, 34, 28.
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

ControlPoint ToControlPoint(const QPointF& point) {
    // toPoint rounds the fractional event position to the nearest pixel.
    const QPoint p = point.toPoint();
    return {p.x(), p.y()};
}

// The frame of a lit button: light top-left and dark bottom-right (raised), exchanged while
// the button is held (sunken).
void Draw3dRect(QPainter& painter, const QRect& rect, const QColor& topLeft,
                const QColor& bottomRight) {
    const int x = rect.left();
    const int y = rect.top();
    const int w = rect.width();
    const int h = rect.height();
    // The top and left lines stop one pixel short, so the bottom-right colour owns both far
    // corners. For a 24-wide rect the top line covers 23 pixels and the right column covers the
    // full height.
    painter.fillRect(x, y, w - 1, 1, topLeft);
    painter.fillRect(x, y, 1, h - 1, topLeft);
    painter.fillRect(x + w - 1, y, 1, h, bottomRight);
    painter.fillRect(x, y + h - 1, w, 1, bottomRight);
}

} // namespace

ImageButtonBar::ImageButtonBar(QWidget* parent) : QWidget(parent) {
    // Moves without a held button must arrive too: they light the buttons up.
    setMouseTracking(true);
    InstallImageButtonBarAccessible();
}

int ImageButtonBar::AddButton(const QRect& rect, QSize size, const IconSet& icons,
                              unsigned message) {
    // A single set gives the model an imageCount of 1, so only image 0 is accepted later.
    return Add(rect, size, {icons}, message);
}

int ImageButtonBar::AddToggleButton(const QRect& rect, QSize size, const IconSet& first,
                                    const IconSet& second, unsigned message) {
    // Two sets give an imageCount of 2, so SetButtonImage can flip between them with 0 and 1.
    return Add(rect, size, {first, second}, message);
}

int ImageButtonBar::Add(const QRect& rect, QSize size, const std::vector<IconSet>& sets,
                        unsigned message) {
    ButtonIcons icons;
    // ButtonIcons is indexed first by IconState and then by image. Each set fills one image column
    // across the three states.
    for (std::size_t image = 0; image < sets.size(); ++image) {
        const IconSet& set = sets[image];
        icons[static_cast<std::size_t>(IconState::Normal)][image] = set.normal;
        icons[static_cast<std::size_t>(IconState::Hot)][image] = set.hot;
        icons[static_cast<std::size_t>(IconState::Disabled)][image] = set.disabled;
    }
    m_icons.push_back(icons);
    m_iconSizes.push_back(size);
    // An empty name keeps m_names the same length as the model's buttons, which SetButtonName and
    // ButtonName rely on for their bounds.
    m_names.emplace_back();
    const int index =
        m_model.AddButton(ToControlRect(rect), message, static_cast<int>(sets.size()));
    // Only the new button's area is repainted.
    update(rect);
    return index;
}

bool ImageButtonBar::SetButtonImage(int index, int image) {
    if (!m_model.SetButtonImage(index, image)) {
        return false;
    }
    update(ButtonRect(index));
    return true;
}

bool ImageButtonBar::SetButtonDisabled(int index, bool disabled) {
    if (!m_model.SetButtonDisabled(index, disabled)) {
        return false;
    }
    update(ButtonRect(index));
    return true;
}

void ImageButtonBar::SetButtonName(int index, const QString& name) {
    if (index >= 0 && index < m_model.ButtonCount()) {
        m_names[static_cast<std::size_t>(index)] = name;
    }
}

QString ImageButtonBar::ButtonName(int index) const {
    return index >= 0 && index < m_model.ButtonCount() ? m_names[static_cast<std::size_t>(index)]
                                                       : QString();
}

bool ImageButtonBar::ClickButton(int index) {
    // A disabled button refuses the click. The message goes out without touching hot or pressed,
    // so nothing changes on screen.
    if (index < 0 || index >= m_model.ButtonCount() || m_model.Button(index).disabled != 0) {
        return false;
    }
    const unsigned message = m_model.Button(index).message;
    // The message id is passed again as the first parameter and 0 as the second, exactly as the
    // mouse path does.
    SendMsg(parentWidget(), message, message, 0);
    return true;
}

QRect ImageButtonBar::ButtonRect(int index) const {
    const ControlRect& r = m_model.Button(index).rect;
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void ImageButtonBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The whole widget is cleared to the window colour, and each button then paints its own area
    // over it.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    for (int i = 0; i < m_model.ButtonCount(); ++i) {
        DrawButton(painter, i);
    }
}

void ImageButtonBar::DrawButton(QPainter& painter, int index) const {
    const ImageButton& button = m_model.Button(index);
    const QRect area = ButtonRect(index);
    painter.fillRect(area, palette().color(QPalette::Window));

    // The IconState value and the current image together pick one pixmap from the button's
    // [state][image] table.
    const auto state = static_cast<std::size_t>(m_model.IconStateOf(index));
    const auto image = static_cast<std::size_t>(button.currentImage);
    const ControlPoint offset = m_model.IconOffsetOf(index);
    const QRect iconArea(area.topLeft() + QPoint(offset.x, offset.y),
                         m_iconSizes[static_cast<std::size_t>(index)]);
    painter.drawPixmap(iconArea, m_icons[static_cast<std::size_t>(index)][state][image]);

    // Only a lit button gets a frame: raised when it is just hot, sunken when it is also pressed.
    if (button.hot == 0) {
        return;
    }
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Shadow);
    if (button.pressed != 0) {
        Draw3dRect(painter, area, dark, light);
    } else {
        Draw3dRect(painter, area, light, dark);
    }
}

void ImageButtonBar::mouseMoveEvent(QMouseEvent* event) {
    Apply(m_model.OnMouseMove(ToControlPoint(event->position())));
    event->accept();
}

void ImageButtonBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The window holding the bar is activated before the model sees the press, so clicking a bar
    // in an inactive window also brings that window forward.
    if (parentWidget() != nullptr) {
        parentWidget()->window()->activateWindow();
    }
    Apply(m_model.OnLeftButtonDown(ToControlPoint(event->position())));
    event->accept();
}

void ImageButtonBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const ControlPoint p = ToControlPoint(event->position());
    // OnLeftButtonUp clears every press first, so a handler that reenters the bar finds no button
    // still pressed.
    const BarUpdate update = m_model.OnLeftButtonUp();
    // The capture is settled by the move below, after the handlers have run.
    Invalidate(update);
    // The parent's handler runs before the release is finished, and may close the window
    // that holds the bar.
    const QPointer<ImageButtonBar> self(this);
    for (const unsigned message : update.messages) {
        SendMsg(parentWidget(), message, message, 0);
        // The QPointer becomes null once the bar is destroyed. Returning at once keeps the bar's
        // members untouched and skips the remaining messages.
        if (self.isNull()) {
            return;
        }
    }
    // Replaying a move at the release point recomputes hot. A pointer still on the button keeps it
    // lit and the capture held; one elsewhere releases it.
    Apply(m_model.OnMouseMove(p));
    event->accept();
}

void ImageButtonBar::leaveEvent(QEvent*) {
    // Where the window system grants no pointer grab (Wayland), leaving the window ends the
    // moves; the pointer is then off every button.
    Apply(m_model.OnMouseMove(kNowhere));
}

void ImageButtonBar::hideEvent(QHideEvent*) {
    // A hidden bar sees no moves that would end the capture, so it must not keep it.
    SetCapture(false);
}

void ImageButtonBar::Apply(const BarUpdate& update) {
    // Repaint requests come first and the grab change second, the same order the release path
    // uses.
    Invalidate(update);
    SetCapture(update.capture);
}

void ImageButtonBar::Invalidate(const BarUpdate& update) {
    for (const int index : update.invalidated) {
        this->update(ButtonRect(index));
    }
}

void ImageButtonBar::SetCapture(bool capture) {
    // A grab is taken only when another widget or none holds it, and released only when this bar
    // holds it, so a grab held by another widget is never dropped here.
    if (capture && QWidget::mouseGrabber() != this && isVisible()) {
        // The visibility test keeps a hidden bar from taking a grab, in line with hideEvent
        // releasing it.
        grabMouse();
    } else if (!capture && QWidget::mouseGrabber() == this) {
        releaseMouse();
    }
}

} // namespace q415v
