#pragma once

#include "pages/exchange_page.h"
#include "tests/boxes/scripted_box_runner.h"
#include "tests/link/device_bench.h"
#include "windows/exchange_page_window.h"
#include "windows/link_app.h"
#include "windows/main_window.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace q415v::test {

// What the window looked like when a message box came up.
struct BoxSnapshot {
    bool tall = false;
    MessageKind kind = MessageKind::none;
    std::string message;
    std::string firstButton;
    std::string secondButton;
    bool tabsEnabled = false;
    bool aboutEnabled = false;
    bool progressShown = false;
};

// Answers the boxes from a script, notes what the window showed at each, and runs onPrompt
// when the tall start prompt comes up (before it is answered).
class PageBoxRunner : public ScriptedBoxRunner {
public:
    int RunMessageBox(LinkMessageBox& box, const MessageBoxParams& params) override;
    // Notes the conflicts shown, takes conflictChoices and answers acceptConflicts.
    bool RunConflictBox(SyncConflictBox& box) override;

    std::vector<BoxSnapshot> boxes;
    std::function<void()> onPrompt;
    std::function<void(SyncConflictBox&)> onConflicts; // before the choices are made
    std::vector<ConflictRow> conflictsShown;
    std::vector<ConflictChoice> conflictChoices;
    bool acceptConflicts = true;
};

// The main window with the real exchange page, COM1 pointing at a pseudo-terminal whose other
// end a device thread plays. Each test gets a fresh current and data directory.
class ExchangeFixture : public ::testing::Test, protected DeviceBench {
protected:
    void SetUp() override { Open(0); }
    void TearDown() override;

    // (Re)opens the main window in the interface language 0 (German-based) or 1 (Russian).
    void Open(int language, const std::string& com1 = "");

    ExchangePage& Page() { return m_dialog->ExchangeWindow()->Page(); }
    QWidget* Control(int id);
    void Click(int id);
    bool IsShown(int id);
    bool IsEnabled(int id);
    bool IsChecked(int id);
    std::string Text(int id);

    // The message texts of the boxes shown so far, by UI text key where one matches.
    std::vector<std::string> MessageKeys() const;

    LinkApp m_app;
    PageBoxRunner m_runner;
    ScopedModalBoxRunner m_scopedRunner{m_runner};
    std::unique_ptr<MainWindow> m_dialog;
};

// count payloads of varied lengths, each beginning with the device's 0x00 byte.
std::vector<RecordBytes> MakePayloads(unsigned count);

} // namespace q415v::test
