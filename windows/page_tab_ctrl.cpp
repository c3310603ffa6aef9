/*
 * Draws the page selector. PageTabBar gives every tab the width of the widest caption plus
 * padding, then paints each tab in two steps: the style draws the tab shape, and the caption is
 * drawn over it by hand. PageTabCtrl stretches that bar across its top edge and draws a frame
 * around the area below. Both classes use the bar's sizeHint height: the control sets the bar's
 * geometry from it, and it starts the frame one pixel above the bar's bottom.
 */
#include "windows/page_tab_ctrl.h"

#include <QPainter>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <algorithm>

namespace q415v {

namespace {

// The longest caption the control draws, as in its fixed caption buffer.
constexpr int kMaxCaptionLength = 40;

} // namespace

PageTabBar::PageTabBar(QWidget* parent) : QTabBar(parent) {
    // With no base line, no expanding and no scroll buttons, each tab keeps the width tabSizeHint
    // gives it, and PageTabCtrl draws the frame below instead of the base.
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(false);
    setFocusPolicy(Qt::TabFocus);
}

void PageTabBar::SetPadding(int horizontal, int vertical) {
    m_padX = horizontal;
    m_padY = vertical;
    // The size hint depends on the padding, so the layout has to be asked again before the
    // repaint.
    updateGeometry();
    update();
}

QSize PageTabBar::tabSizeHint(int) const {
    // Fixed width: every tab as wide as the widest caption needs.
    const QFontMetrics metrics(font());
    int width = 0;
    for (int i = 0; i < count(); ++i) {
        // Captions are cut to kMaxCaptionLength characters here just as in paintEvent, so the
        // width that is measured is the width that is drawn.
        width = std::max(width, metrics.horizontalAdvance(tabText(i).left(kMaxCaptionLength)));
    }
    // For example, a widest caption of 60 pixels with padding 12 gives 60 + 24 + 4 = 88 pixels for
    // each tab.
    return {width + 2 * m_padX + 4, metrics.height() + 2 * m_padY + 4};
}

void PageTabBar::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        option.text.clear();
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        // The caption, centred both ways in the tab's rectangle on the window's background.
        QRect inner = tabRect(i).adjusted(3, 3, -3, -1);
        if (i != currentIndex()) {
            // This way the current tab's caption sits two pixels higher than the captions of the
            // other tabs.
            inner.adjust(0, 2, 0, 0);
        }
        // The fill covers the style's tab face, so the caption sits on the window colour.
        painter.fillRect(inner, palette().window());
        painter.setPen(
            palette().color(isTabEnabled(i) && isEnabled() ? QPalette::Active : QPalette::Disabled,
                            QPalette::WindowText));
        painter.drawText(inner, Qt::AlignCenter, tabText(i).left(kMaxCaptionLength));
    }
}

PageTabCtrl::PageTabCtrl(QWidget* parent) : QWidget(parent), m_tabs(new PageTabBar(this)) {}

void PageTabCtrl::resizeEvent(QResizeEvent*) {
    m_tabs->setGeometry(0, 0, width(), m_tabs->sizeHint().height());
}

void PageTabCtrl::paintEvent(QPaintEvent*) {
    // The framed display area below the tabs.
    QPainter painter(this);
    // Starting one pixel up makes the frame's top line overlap the bottom row of the tabs.
    const int top = m_tabs->sizeHint().height() - 1;
    const QRect area(0, top, width() - 1, height() - top - 1);
    // Light lines on the top and left and dark lines on the bottom and right give the area a
    // raised edge.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(area.topLeft(), area.bottomLeft());
    painter.drawLine(area.topLeft(), area.topRight());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.topRight(), area.bottomRight());
}

} // namespace q415v
