#pragma once

#include "controls/tooltip_model.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <string>

namespace q415v {

// A one-line tooltip over the tools of a host window (the rectangles of a button bar): shown
// just below the pointer after it has rested 400 ms over a tool, hidden by a key or button
// press and when the pointer leaves the tools. The text is drawn in the widget's font, which
// the host sets (setFont) after Create.
class ToolTipWindow : public QWidget {
    Q_OBJECT
public:
    // The show timer's interval.
    static constexpr int kDelayMs = 400;

    ToolTipWindow();
    ~ToolTipWindow() override;

    // Tracks host's tools: the tip is owned by the host's window and watches the events of the
    // dialog that holds the host (its parent) and of its children, as that dialog's message
    // loop would relay them. Returns false when host is null.
    bool Create(QWidget* host);

    // text in the interface encoding; rect measured from the host's top-left corner. A negative
    // index adds nothing; the table grows with empty tools up to index.
    void AddTool(const std::string& text, const QRect& rect, int index);
    // Replaces the text of an existing tool; other indexes change nothing.
    void SetToolText(const std::string& text, int index);

    // Feeds one event to the tooltip: key and button presses hide it, mouse moves start, keep
    // or end it. Create arranges this for every event of the host's dialog.
    void RelayEvent(QObject* receiver, const QEvent* event);

    const ToolTipModel& Model() const { return m_model; }
    bool IsShowTimerActive() const { return m_showTimer.isActive(); }

public slots:
    // The show timer's handler, public so that tests can fire it without waiting.
    void OnShowTimer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool IsInScope(QObject* receiver) const;
    void OnMouseMove(QObject* receiver, const QEvent* event);
    void Apply(const ToolTipActions& actions);
    void PlaceAt(ControlPoint cursor);
    // The tip's size for the current text: text extent plus 4 pixels left and right and 2 above
    // and below.
    QSize TipSize() const;
    ControlPoint HostOrigin() const;

    QPointer<QWidget> m_host;
    // The dialog whose events reach the tooltip.
    QPointer<QWidget> m_scope;
    ToolTipModel m_model;
    QTimer m_showTimer;
};

} // namespace q415v
