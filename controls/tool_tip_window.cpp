/*
 * Qt side of the tooltip. Create installs an application-wide event filter that hands events for
 * widgets of the host's dialog to RelayEvent. RelayEvent turns key presses, left or right button
 * presses, mouse moves and the host's Leave into ToolTipModel calls. Apply then performs the
 * actions the model returns on the show timer and on this window. The repeating show timer samples
 * the cursor in OnShowTimer, and Qt rectangles and points are converted to the model's ControlRect
 * and ControlPoint.
 */
#include "controls/tool_tip_window.h"

#include "platform/qt/qt_text.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace q415v {
namespace {

// The tip sits this far below the pointer's hot spot, clear of the pointer. Qt reports no
// system cursor size; 24 pixels is the usual X cursor.
constexpr int kCursorHeight = 24;
// Space between the one-pixel frame and the text, shared by TipSize and paintEvent.
constexpr int kPaddingX = 4;
constexpr int kPaddingY = 2;

ControlPoint ToControlPoint(const QPoint& p) {
    return {p.x(), p.y()};
}

// Alt with a key is a system key, which leaves the tip alone.
bool IsSystemKey(const QKeyEvent& key) {
    return key.key() == Qt::Key_Alt || (key.modifiers() & Qt::AltModifier) != 0;
}

bool IsLeftOrRight(const QEvent* event) {
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    return mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton;
}

// The program has the keyboard focus while one of its windows is active.
bool ProgramHasFocus() {
    return QApplication::activeWindow() != nullptr;
}

} // namespace

ToolTipWindow::ToolTipWindow() {
    // Showing the tip must not activate it, so the dialog stays the active window and
    // ProgramHasFocus keeps reporting true.
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_showTimer.setInterval(kDelayMs);
    connect(&m_showTimer, &QTimer::timeout, this, &ToolTipWindow::OnShowTimer);
}

ToolTipWindow::~ToolTipWindow() {
    // The tip may outlive the application object, in which case there is no filter left to remove.
    if (qApp != nullptr) {
        qApp->removeEventFilter(this);
    }
}

bool ToolTipWindow::Create(QWidget* host) {
    if (host == nullptr) {
        return false;
    }
    m_host = host;
    m_scope = host->parentWidget() != nullptr ? host->parentWidget() : host;
    // Qt::ToolTip makes it a top-level popup owned by the host's window; the 1x1 geometry is a
    // placeholder until PlaceAt sizes it.
    setParent(host->window(), Qt::ToolTip | Qt::FramelessWindowHint);
    setGeometry(0, 0, 1, 1);
    // The filter sees every event of the application; IsInScope narrows it to the dialog.
    qApp->installEventFilter(this);
    return true;
}

void ToolTipWindow::AddTool(const std::string& text, const QRect& rect, int index) {
    // The model's rectangle has its right and bottom just outside, so width and height are added
    // rather than using QRect::right. For example, QRect(10, 5, 20, 8) becomes {10, 5, 30, 13}.
    m_model.AddTool(text,
                    ControlRect{rect.left(), rect.top(), rect.left() + rect.width(),
                                rect.top() + rect.height()},
                    index);
}

void ToolTipWindow::SetToolText(const std::string& text, int index) {
    m_model.SetToolText(text, index);
    update();
}

bool ToolTipWindow::eventFilter(QObject* watched, QEvent* event) {
    if (IsInScope(watched)) {
        RelayEvent(watched, event);
    }
    // Returning false lets every event still reach its receiver.
    return false;
}

bool ToolTipWindow::IsInScope(QObject* receiver) const {
    // Widgets only: the window-system duplicate of each event goes to a QWindow first.
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (widget == nullptr || m_scope.isNull()) {
        return false;
    }
    return widget == this || widget == m_scope || m_scope->isAncestorOf(widget);
}

void ToolTipWindow::RelayEvent(QObject* receiver, const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!IsSystemKey(*static_cast<const QKeyEvent*>(event))) {
            Apply(m_model.OnKeyOrButtonDown());
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        // A middle or other button press leaves the tip alone.
        if (IsLeftOrRight(event)) {
            Apply(m_model.OnKeyOrButtonDown());
        }
        break;
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseMove:
        OnMouseMove(receiver, event);
        break;
    case QEvent::Leave:
        // Without a pointer grab (Wayland) the host sees no move once the pointer has left the
        // window: its leaving counts as a move off the tools.
        if (receiver == m_host) {
            // With toHost false the model looks up no tool, so the leave counts as a miss that
            // hides a shown tip or ends a pending one.
            Apply(m_model.OnMouseMove(ToolTipMove{ProgramHasFocus(), false, {}, HostOrigin()}));
        }
        break;
    default:
        break;
    }
}

void ToolTipWindow::OnMouseMove(QObject* receiver, const QEvent* event) {
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    ToolTipMove move;
    move.hasFocus = ProgramHasFocus();
    // A move received by another widget of the dialog counts as off the tools, even if it is over
    // the host's area.
    move.toHost = !m_host.isNull() && receiver == m_host;
    move.screenPoint = ToControlPoint(mouse->globalPosition().toPoint());
    move.hostOrigin = HostOrigin();
    Apply(m_model.OnMouseMove(move));
}

void ToolTipWindow::OnShowTimer() {
    ToolTipTimerCheck check;
    const QPoint cursor = QCursor::pos();
    check.cursorKnown = true;
    // widgetAt returns the topmost widget, so a child widget covering the host makes this false.
    check.overHost = !m_host.isNull() && QApplication::widgetAt(cursor) == m_host;
    check.cursor = ToControlPoint(cursor);
    check.hostOrigin = HostOrigin();
    check.hasFocus = ProgramHasFocus();
    Apply(m_model.OnShowTimer(check));
}

void ToolTipWindow::Apply(const ToolTipActions& actions) {
    // Steps follow the field order of ToolTipActions: stop before restart, hide before show.
    if (actions.stopTimer) {
        m_showTimer.stop();
    }
    if (actions.restartTimer) {
        m_showTimer.start();
    }
    if (actions.hide) {
        hide();
    }
    if (actions.show) {
        PlaceAt(actions.showAt);
    }
}

void ToolTipWindow::PlaceAt(ControlPoint cursor) {
    // Example: cursor at (300, 200) puts the tip's top-left at (300, 224).
    setGeometry(QRect(QPoint(cursor.x, cursor.y + kCursorHeight), TipSize()));
    raise();
    show();
    update();
}

QSize ToolTipWindow::TipSize() const {
    const QFontMetrics metrics(font());
    const QString text = ToQString(m_model.Text());
    // Example: text 60 pixels wide in a font 14 pixels high gives a 68 x 18 tip.
    return {metrics.horizontalAdvance(text) + 2 * kPaddingX, metrics.height() + 2 * kPaddingY};
}

ControlPoint ToolTipWindow::HostOrigin() const {
    if (m_host.isNull()) {
        return {};
    }
    return ToControlPoint(m_host->mapToGlobal(QPoint(0, 0)));
}

void ToolTipWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    const QColor textColour = palette().color(QPalette::ToolTipText);
    const QRect area(QPoint(0, 0), TipSize());
    painter.fillRect(area, palette().color(QPalette::ToolTipBase));
    painter.setPen(textColour);
    // Shrinking by one pixel keeps the right and bottom edges of the frame inside the area.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.drawText(area.adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY),
                     Qt::AlignCenter | Qt::TextSingleLine, ToQString(m_model.Text()));
}

} // namespace q415v
