/*
 * Test support for the exchange page. PageBoxRunner records each message box shown, together with
 * the state of the main window at that moment, before the scripted answer is returned; it also
 * fills in conflict boxes and records what they show. ExchangeFixture opens the main window on a
 * port path and reads controls by id, and MessageKeys turns the recorded boxes into short keys
 * that tests can compare.
 */
#include "tests/windows/exchange_fixture.h"

#include "boxes/message_box.h"
#include "platform/app_paths.h"
#include "platform/qt/qt_text.h"
#include "platform/serial_port.h"
#include "tests/pages/page_texts.h"
#include "tests/support/temp_profile.h"
#include "windows/exchange_page_window.h"
#include "windows/page_tab_ctrl.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>

namespace q415v::test {

int PageBoxRunner::RunMessageBox(LinkMessageBox& box, const MessageBoxParams& params) {
    BoxSnapshot snapshot;
    // A box counts as tall only when it is the global large message box itself.
    snapshot.tall = &box == &g_largeMessageBox;
    snapshot.kind = params.kind;
    snapshot.message = params.message;
    snapshot.firstButton = params.firstButton;
    snapshot.secondButton = params.secondButton;
    // The window state is recorded only while a main window exists; otherwise those snapshot
    // fields keep their defaults.
    if (g_mainWindow) {
        snapshot.tabsEnabled = g_mainWindow->TabControl()->isEnabled();
        snapshot.aboutEnabled = g_mainWindow->IsCommandEnabled(MainWindowRules::kAbout);
        snapshot.progressShown =
            g_mainWindow->ExchangeWindow()->Control(exchange_id::kProgressBar)->isVisible();
    }
    boxes.push_back(snapshot);
    // The onPrompt hook runs only for tall boxes, after the snapshot is stored and before the
    // scripted answer is returned.
    if (snapshot.tall && onPrompt) {
        onPrompt();
    }
    return ScriptedBoxRunner::RunMessageBox(box, params);
}

// The onConflicts hook runs first, then the rows are recorded, then the choices are set.
bool PageBoxRunner::RunConflictBox(SyncConflictBox& box) {
    if (onConflicts) {
        onConflicts(box);
    }
    // Records the text of columns 0 and 1 of each row as a pair.
    for (int row = 0; row < box.Table()->rowCount(); ++row) {
        conflictsShown.push_back({FromQString(box.Table()->item(row, 0)->text()),
                                  FromQString(box.Table()->item(row, 1)->text())});
    }
    // Choice i goes to row i; rows beyond the list of choices keep what the box set.
    for (std::size_t row = 0; row < conflictChoices.size(); ++row) {
        box.SetChoice(static_cast<int>(row), conflictChoices[row]);
    }
    return acceptConflicts;
}

// Stops the device and closes the port before the new window replaces the old one.
void ExchangeFixture::Open(int language, const std::string& com1) {
    FinishDevice();
    m_dialog.reset();
    ClosePort();
    // The temporary directory and its data directory are created only on the first Open, so
    // reopening keeps the files.
    if (m_dir.empty()) {
        Enter(TempDir() + "/exchange-XXXXXX");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(EnsureDataDir());
    }
    // With no COM1 given, the terminal's slave path is used, so the window talks to the simulated
    // device.
    const std::string port = com1.empty() ? m_terminal.SlavePath() : com1;
    ResetUserProfile("[interface]\nlanguage=" + std::to_string(language) +
                     "\n[ports]\nCOM1=" + port + "\n");
    m_dialog = std::make_unique<MainWindow>();
    m_dialog->InitDialog();
    m_dialog->show();
    QCoreApplication::processEvents();
}

// The device stops before the window and the port are closed, and the directory is left last.
void ExchangeFixture::TearDown() {
    FinishDevice();
    m_dialog.reset();
    ClosePort();
    Leave();
}

QWidget* ExchangeFixture::Control(int id) {
    return m_dialog->ExchangeWindow()->Control(id);
}

void ExchangeFixture::Click(int id) {
    qobject_cast<QAbstractButton*>(Control(id))->click();
}

bool ExchangeFixture::IsShown(int id) {
    return Control(id)->isVisible();
}

bool ExchangeFixture::IsEnabled(int id) {
    return Control(id)->isEnabled();
}

bool ExchangeFixture::IsChecked(int id) {
    return qobject_cast<QAbstractButton*>(Control(id))->isChecked();
}

// Buttons give their text, group boxes their title, and any other control is read as a label.
std::string ExchangeFixture::Text(int id) {
    QWidget* widget = Control(id);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return FromQString(button->text());
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        return FromQString(group->title());
    }
    return FromQString(qobject_cast<QLabel*>(widget)->text());
}

std::vector<std::string> ExchangeFixture::MessageKeys() const {
    std::vector<std::string> keys;
    for (const BoxSnapshot& box : m_runner.boxes) {
        std::string key = box.tall ? "prompt" : box.message;
        // A tall box becomes "prompt"; any other box becomes the number of the page text it
        // matches, or keeps its full message text when it matches none.
        for (const char* candidate : {"47", "49", "50", "65", "66", "67", "68", "100", "101", "102",
                                      "103", "144", "145", "146", "147", "148", "149"}) {
            if (!box.tall && box.message == PageText(candidate)) {
                key = candidate;
            }
        }
        keys.push_back(key);
    }
    return keys;
}

// Payload i is 2 + (i * 37) % 120 bytes long and filled with the letter 'A' + i % 26, for example
// 39 bytes of 'B' for i = 1, and 30 bytes of 'E' for i = 4 because 148 wraps to 28.
std::vector<RecordBytes> MakePayloads(unsigned count) {
    std::vector<RecordBytes> payloads;
    for (unsigned i = 0; i < count; ++i) {
        RecordBytes payload(2 + (i * 37) % 120, static_cast<unsigned char>(0x41 + i % 26));
        payload.front() = 0x00; // the device's own byte, never sent by the PC
        // For i = 0 the payload is only two bytes, so both of them end up zero.
        payload.back() = 0x00;
        payloads.push_back(std::move(payload));
    }
    return payloads;
}

} // namespace q415v::test
