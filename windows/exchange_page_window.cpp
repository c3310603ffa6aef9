#include "windows/exchange_page_window.h"

#include "boxes/message_box_runner.h"
#include "boxes/sync_conflict_box.h"
#include "data/sections.h"
#include "pages/sync_conflict_text.h"
#include "platform/qt/interface_fonts.h"
#include "platform/qt/qt_text.h"
#include "platform/ticks.h"
#include "texts/text_keys.h"
#include "windows/app_templates.h"
#include "windows/exchange_page_template.h"
#include "windows/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QProgressBar>
#include <QSocketNotifier>
#include <algorithm>
#include <optional>

namespace q415v {

ExchangePageWindow::ExchangePageWindow(ExchangePage& page, QWidget* parent)
    : QWidget(parent), m_page(page) {
    // The controls are born with the page's font: a caption measured in the application's font
    // first would load that font for nothing before the window shows.
    setFont(InterfaceFont());
    m_controls = BuildDialog(ExchangePageTemplate(), this);
    move(DialogRectToPixels(kPageRect).topLeft());
    for (const auto& [id, widget] : m_controls.All()) {
        widget->setFont(id == exchange_id::kProgressBar ? QApplication::font() : InterfaceFont());
    }
    // A progress bar of the device's kind: no percentage written on it.
    m_controls.Get<QProgressBar>(exchange_id::kProgressBar)->setTextVisible(false);
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setTimerType(Qt::PreciseTimer);
    ConnectCommands();
    m_page.Attach(this, this);
    m_page.OnInitDialog();
}

ExchangePageWindow::~ExchangePageWindow() {
    m_page.Detach();
}

void ExchangePageWindow::ConnectCommands() {
    const auto onClick = [this](int id, auto handler) {
        connect(m_controls.Get<QAbstractButton>(id), &QAbstractButton::clicked, this, handler);
    };
    // A radio counts when it becomes checked, however that happened: a click, the arrow keys,
    // or an assistive technology's toggle action (which checks it without a click). The
    // page's own checks call the same handlers again, which changes nothing.
    const auto onCheck = [this](int id, auto handler) {
        connect(m_controls.Get<QAbstractButton>(id), &QAbstractButton::toggled, this,
                [handler](bool checked) {
                    if (checked) {
                        handler();
                    }
                });
    };
    onCheck(exchange_id::kUpload, [this] { m_page.OnUpload(); });
    onCheck(exchange_id::kDownload, [this] { m_page.OnDownload(); });
    onClick(exchange_id::kStop, [this] { m_page.OnStop(); });
    onClick(exchange_id::kStart, [this] { m_page.OnOK(); });
    onClick(exchange_id::kSync, [this] { m_page.OnSync(); });
    for (int selector = kFirstSelector; selector <= kLastSelector; ++selector) {
        onCheck(exchange_id::SectionRadio(selector),
                [this, selector] { m_page.OnSection(selector); });
    }
}

bool ExchangePageWindow::PreTranslateKey(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        m_page.OnOK();
    }
    return true;
}

void ExchangePageWindow::ShowProgress() {
    if (!m_progress.Waiting()) {
        return;
    }
    ProgressThrottle::Values values = m_progress.Take(GetTickCount());
    if (values.pos) {
        // setValue repaints the bar at once; held back, it is painted in one pass with the
        // counter below it.
        auto* bar = m_controls.Get<QProgressBar>(exchange_id::kProgressBar);
        bar->setUpdatesEnabled(false);
        bar->setValue(*values.pos);
        bar->setUpdatesEnabled(true);
    }
    if (values.text) {
        m_controls.SetText(exchange_id::kCounter, *values.text);
    }
}

void ExchangePageWindow::ShowProgressIfDue() {
    if (m_progress.Due(GetTickCount())) {
        ShowProgress();
    }
}

void ExchangePageWindow::SetText(int id, const std::string& text) {
    if (id == exchange_id::kCounter) {
        m_progress.SetText(text);
        return;
    }
    ShowProgress();
    m_controls.SetText(id, text);
    // The progress bar is announced by the caption of its group.
    if (id == exchange_id::kProgressGroup) {
        Control(exchange_id::kProgressBar)->setAccessibleName(ToQString(text).remove('&'));
    }
}

void ExchangePageWindow::SetChecked(int id, bool checked) {
    ShowProgress();
    m_controls.SetChecked(id, checked);
}

void ExchangePageWindow::SetEnabled(int id, bool enabled) {
    ShowProgress();
    if (QWidget* widget = Control(id)) {
        widget->setEnabled(enabled);
    }
}

void ExchangePageWindow::SetVisible(int id, bool visible) {
    ShowProgress();
    if (QWidget* widget = Control(id)) {
        widget->setVisible(visible);
    }
}

void ExchangePageWindow::SetFocus(int id) {
    ShowProgress();
    if (QWidget* widget = Control(id)) {
        widget->setFocus();
    }
}

void ExchangePageWindow::SetProgressRange(int low, int high) {
    ShowProgress();
    m_controls.Get<QProgressBar>(exchange_id::kProgressBar)->setRange(low, high);
}

void ExchangePageWindow::SetProgressPos(int pos) {
    m_progress.SetPos(pos);
}

void ExchangePageWindow::Invalidate() {
    ShowProgress();
    update();
}

void ExchangePageWindow::SetTransferMode(int enable) {
    ShowProgress();
    if (g_mainWindow) {
        g_mainWindow->SetTransferMode(enable);
    }
}

int ExchangePageWindow::ShowMessage(bool tall, MessageKind kind, const std::string& firstButton,
                                    const std::string& secondButton, const std::string& message) {
    ShowProgress();
    if (!g_mainWindow) {
        return 2; // no main window, no box: counts as declined
    }
    return RunMessageBox(tall ? g_largeMessageBox : g_smallMessageBox,
                         g_mainWindow->PrepareMessageBox(kind, firstButton, secondButton, message));
}

std::optional<std::vector<SyncPreference>>
ExchangePageWindow::ResolveConflicts(int selector, const std::vector<SyncConflict>& conflicts) {
    ShowProgress();
    const auto text = [this](const char* key) { return m_page.UiText(key); };
    const ConflictBoxTexts texts{text(text_key::kConflictTitle),
                                 text(text_key::kConflictIntro),
                                 text(text_key::kConflictDevice),
                                 text(text_key::kConflictPc),
                                 text(text_key::kConflictChoice),
                                 text(text_key::kKeepBoth),
                                 text(text_key::kTakePc),
                                 text(text_key::kTakeDevice),
                                 text(text_key::kOk),
                                 text(text_key::kCancel)};
    const std::string deleted = text(text_key::kConflictDeleted);
    std::vector<ConflictRow> rows;
    for (const SyncConflict& conflict : conflicts) {
        rows.push_back({ConflictVersionText(selector, conflict.device, deleted),
                        ConflictVersionText(selector, conflict.pc, deleted)});
    }
    SyncConflictBox box(texts, rows, window());
    if (!RunConflictBox(box)) {
        return std::nullopt;
    }
    std::vector<SyncPreference> choices;
    for (const ConflictChoice choice : box.Choices()) {
        choices.push_back(choice == ConflictChoice::pc       ? SyncPreference::pc
                          : choice == ConflictChoice::device ? SyncPreference::device
                                                             : SyncPreference::keepBoth);
    }
    return choices;
}

void ExchangePageWindow::PumpEvents() {
    ShowProgressIfDue();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void ExchangePageWindow::WaitForEvents(int fd, int maxMs) {
    // Sleeps in the event loop until the port has input, a window event arrives or the timer
    // ends the wait: the window stays responsive and no processor time is burnt.
    std::optional<QSocketNotifier> input;
    if (fd >= 0) {
        input.emplace(fd, QSocketNotifier::Read);
    }
    // Wakes in time to show the waiting counter.
    const int untilShown = m_progress.MsUntilDue(GetTickCount());
    const int waitMs = untilShown >= 0 ? std::min(maxMs, untilShown) : maxMs;
    // A running timer that ends sooner serves this wait too: the engine only looks again.
    // Restarting it for every record would cost more than the wait itself.
    if (!m_idleTimer.isActive() || m_idleTimer.remainingTime() > waitMs) {
        m_idleTimer.start(waitMs);
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace q415v
