#pragma once

#include "controls/button_bar_model.h"
#include "controls/icon_set.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <vector>

class QPainter;

namespace q415v {

// A bar of flat icon buttons in place of a static control of a dialog. A button lights up with a
// raised frame under the mouse, looks pressed while the left button is held on it, can be
// disabled, and on release sends its message synchronously to the bar's parent (a
// MessageTarget): wParam the same message number, lParam 0.
class ImageButtonBar : public QWidget {
    Q_OBJECT
public:
    explicit ImageButtonBar(QWidget* parent = nullptr);

    // A button with one icon set. rect is in the bar's client coordinates (right and bottom
    // just outside); the icons are drawn at size. Returns the button's index.
    int AddButton(const QRect& rect, QSize size, const IconSet& icons, unsigned message);
    // A button with two icon sets, of which SetButtonImage chooses the one shown (set 0 first).
    int AddToggleButton(const QRect& rect, QSize size, const IconSet& first, const IconSet& second,
                        unsigned message);
    // False for an index or image out of range; nothing changes then.
    bool SetButtonImage(int index, int image);
    bool SetButtonDisabled(int index, bool disabled);

    // The name an assistive technology announces for the button (its tooltip's text).
    void SetButtonName(int index, const QString& name);
    QString ButtonName(int index) const;
    // Does what a click on the button does: sends its message unless it is disabled. False
    // when nothing was sent.
    bool ClickButton(int index);

    const ButtonBarModel& Model() const { return m_model; }
    // The button's area in client coordinates, as a QRect.
    QRect ButtonRect(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // icons[state][image], state as IconState.
    using ButtonIcons = std::array<std::array<QPixmap, 2>, 3>;

    int Add(const QRect& rect, QSize size, const std::vector<IconSet>& sets, unsigned message);
    void Apply(const BarUpdate& update);
    void Invalidate(const BarUpdate& update);
    void SetCapture(bool capture);
    void DrawButton(QPainter& painter, int index) const;

    ButtonBarModel m_model;
    std::vector<ButtonIcons> m_icons;
    // The size each button's icons are drawn at.
    std::vector<QSize> m_iconSizes;
    std::vector<QString> m_names;
};

} // namespace q415v
