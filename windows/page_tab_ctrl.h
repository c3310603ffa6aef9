#pragma once

#include <QTabBar>
#include <QWidget>

namespace q415v {

// The tab strip of the page selector. It draws its tabs itself: fixed width, each caption
// centred in its tab, with 12 pixels of space beside and 3 above and below the caption.
class PageTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit PageTabBar(QWidget* parent);

    // The space around each caption (horizontal, vertical) in pixels.
    void SetPadding(int horizontal, int vertical);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
    void paintEvent(QPaintEvent* event) override;

private:
    int m_padX = 0;
    int m_padY = 0;
};

// The main window's tab control (1060): the tab strip on top of a framed area that the pages
// cover. The pages are the main window's children, not the control's.
class PageTabCtrl : public QWidget {
    Q_OBJECT
public:
    explicit PageTabCtrl(QWidget* parent);

    PageTabBar* Tabs() const { return m_tabs; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    PageTabBar* m_tabs;
};

} // namespace q415v
