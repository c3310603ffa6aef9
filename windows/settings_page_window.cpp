/*
 * Shows the settings page's controls and connects them to SettingsPage. The constructor builds the
 * widgets, wires the user's changes to the page and then lets the page fill the widgets. After
 * that, the page sets and reads them through the SettingsControls methods. Requests that go beyond
 * the page, such as texts, the keyboard side or errors, are passed to the global main window. When
 * there is no main window, they do nothing or fall back to a default.
 */
#include "windows/settings_page_window.h"

#include "platform/qt/interface_fonts.h"
#include "platform/qt/message_model.h"
#include "platform/qt/qt_text.h"
#include "platform/serial_port.h"
#include "texts/ui_texts.h"
#include "windows/app_templates.h"
#include "windows/main_window.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimer>
#include <utility>

namespace q415v {

SettingsPageWindow::SettingsPageWindow(SettingsPage& page, QWidget* parent)
    : QWidget(parent), m_page(page) {
    m_controls = BuildDialog(SettingsPageTemplate(), this);
    // Each layout list is named by the label before it.
    m_controls.Get<QLabel>(settings_id::kLatinLabel)->setBuddy(Control(settings_id::kLatinCombo));
    m_controls.Get<QLabel>(settings_id::kCyrillicLabel)
        ->setBuddy(Control(settings_id::kCyrillicCombo));
    move(DialogRectToPixels(kPageRect).topLeft());
    for (const auto& [id, widget] : m_controls.All()) {
        widget->setFont(InterfaceFont());
    }
    ConnectChangeNotifications();
    // The page is attached only once the widgets and signals exist, because its initialisation
    // fills those widgets through this window.
    m_page.Attach(this, this);
    m_page.Initialise();
}

SettingsPageWindow::~SettingsPageWindow() {
    m_page.Detach();
}

void SettingsPageWindow::ConnectChangeNotifications() {
    // Only the user's own clicks and choices count as changes, not the page's settings
    // (SetChecked blocks the signals). A radio checked without a click (an assistive
    // technology's toggle action) is a change as well. A click that checks a radio emits
    // toggled and then clicked in one go: it counts once.
    for (int id = settings_id::kGermanRadio; id <= settings_id::kCom4Radio; ++id) {
        auto* radio = m_controls.Get<QAbstractButton>(id);
        connect(radio, &QAbstractButton::toggled, this, [this](bool checked) {
            if (!checked) {
                return;
            }
            m_page.OnControlChanged();
            // The mark makes the clicked signal of the same click be ignored. The zero-delay timer
            // clears the mark when control returns to the event loop, so a toggle that had no
            // click cannot swallow the next real click.
            m_clickCounted = true;
            QTimer::singleShot(0, this, [this] { m_clickCounted = false; });
        });
        connect(radio, &QAbstractButton::clicked, this, [this] {
            // A click that did not toggle first, such as a click on the radio that is already
            // checked, is counted here.
            if (!std::exchange(m_clickCounted, false)) {
                m_page.OnControlChanged();
            }
        });
    }
    for (const int id : {settings_id::kLatinCombo, settings_id::kCyrillicCombo}) {
        // activated is emitted only for the user's choice and not for setCurrentIndex, so the
        // page's own selections need no blocker.
        connect(m_controls.Get<QComboBox>(id), &QComboBox::activated, this,
                [this] { m_page.OnControlChanged(); });
    }
    connect(m_controls.Get<QAbstractButton>(settings_id::kOk), &QAbstractButton::clicked, this,
            [this] { m_page.Apply(); });
}

bool SettingsPageWindow::PreTranslateKey(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        return false;
    }
    // Both the press and the release are swallowed, but only the press applies, so one keystroke
    // applies once.
    if (event->type() == QEvent::KeyPress && Control(settings_id::kOk)->hasFocus()) {
        m_page.Apply();
    }
    return true;
}

void SettingsPageWindow::SetText(int id, const std::string& text) {
    m_controls.SetText(id, text);
}

void SettingsPageWindow::SetChecked(int id, bool checked) {
    const QSignalBlocker quiet(Control(id));
    m_controls.SetChecked(id, checked);
}

bool SettingsPageWindow::IsChecked(int id) const {
    return m_controls.IsChecked(id);
}

void SettingsPageWindow::SetEntries(int comboId, const std::vector<std::string>& entries) {
    auto* combo = m_controls.Get<QComboBox>(comboId);
    combo->clear();
    for (const std::string& entry : entries) {
        combo->addItem(ToQString(entry));
    }
    // After a refill no entry is selected, and the page picks one with SelectEntry.
    combo->setCurrentIndex(-1);
}

int SettingsPageWindow::SelectedEntry(int comboId) const {
    return m_controls.Get<QComboBox>(comboId)->currentIndex();
}

void SettingsPageWindow::SelectEntry(int comboId, int index) {
    auto* combo = m_controls.Get<QComboBox>(comboId);
    // An index outside the list clears the selection: with 3 entries, both 3 and -2 give -1.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

void SettingsPageWindow::RefreshMainTexts() {
    if (g_mainWindow) {
        g_mainWindow->RefreshTexts();
    }
}

KeyboardSide SettingsPageWindow::CurrentKeyboardSide() const {
    return g_mainWindow ? g_mainWindow->CurrentKeyboardSide() : KeyboardSide::latin;
}

void SettingsPageWindow::PostKeyboardMode(unsigned message) {
    PostMsg(g_mainWindow, message);
}

bool SettingsPageWindow::OpenPort(int number) {
    return q415v::OpenPort(number);
}

void SettingsPageWindow::ShowError(const std::string& messageKey) {
    if (g_mainWindow) {
        g_mainWindow->ShowError(messageKey);
    }
}

} // namespace q415v
