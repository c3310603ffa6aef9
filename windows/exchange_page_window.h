#pragma once

#include "link/progress_throttle.h"
#include "pages/exchange_page.h"
#include "pages/tab_pages.h"
#include "platform/qt/dialog_template.h"

#include <QTimer>
#include <QWidget>

class QKeyEvent;

namespace q415v {

// The window of the exchange page (template 129): the widgets behind ExchangePage's controls,
// and the event pump that keeps the program alive while an engine waits.
class ExchangePageWindow : public QWidget,
                           public ExchangeTab,
                           public ExchangeControls,
                           public ExchangeHost {
    Q_OBJECT
public:
    // Builds the controls, attaches the window to page and runs the page's initialisation.
    ExchangePageWindow(ExchangePage& page, QWidget* parent);
    ~ExchangePageWindow() override;

    // Key handling before dispatch: a key-down of Enter anywhere on the page starts a
    // transfer; Enter never reaches the controls. True when the key was taken.
    bool PreTranslateKey(QKeyEvent* event);

    QWidget* Control(int id) const { return m_controls.Widget(id); }
    ExchangePage& Page() const { return m_page; }

    // ExchangeTab
    void ShowPage(bool visible) override { setVisible(visible); }
    void UpdateTexts() override { m_page.UpdateTexts(); }

    // ExchangeControls
    void SetText(int id, const std::string& text) override;
    void SetChecked(int id, bool checked) override;
    void SetEnabled(int id, bool enabled) override;
    void SetVisible(int id, bool visible) override;
    void SetFocus(int id) override;
    void SetProgressRange(int low, int high) override;
    void SetProgressPos(int pos) override;
    void Invalidate() override;

    // ExchangeHost
    void SetTransferMode(int enable) override;
    int ShowMessage(bool tall, MessageKind kind, const std::string& firstButton,
                    const std::string& secondButton, const std::string& message) override;
    void PumpEvents() override;
    void WaitForEvents(int fd, int maxMs) override;
    std::optional<std::vector<SyncPreference>>
    ResolveConflicts(int selector, const std::vector<SyncConflict>& conflicts) override;

private:
    void ConnectCommands();
    // Puts the counter's waiting values on screen: before anything else changes on the page,
    // and from the event pump once an interval has passed.
    void ShowProgress();
    void ShowProgressIfDue();

    ExchangePage& m_page;
    DialogControls m_controls;
    // Wakes an idle wait when nothing else does.
    QTimer m_idleTimer;
    // A redraw a second shows a transfer's progress as well as one for every record, and a
    // redraw costs more than a record's share of the transfer.
    ProgressThrottle m_progress{kProgressIntervalMs};
    static constexpr std::uint32_t kProgressIntervalMs = 1000;
};

} // namespace q415v
