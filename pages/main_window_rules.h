#pragma once

#include "pages/tab_pages.h"
#include "platform/keyboard_side.h"

#include <array>
#include <string>

namespace q415v {

class SettingsPage;

// What the main window's rules need of its window.
class MainWindowHost {
public:
    virtual ~MainWindowHost() = default;
    // Asks a question (question mark, buttons "33" and "34") and returns the box's result.
    virtual int AskQuestion(const std::string& messageKey) = 0;
    // Shows a tab as selected without running the page switch.
    virtual void SelectTab(int tab) = 0;
    virtual void SetTabsEnabled(bool enabled) = 0;
    virtual void SetButtonDisabled(int index, bool disabled) = 0;
    virtual void PostToSelf(unsigned message) = 0;
    // The keyboard picture's state in its stored form (0 while the logo shows).
    virtual int KeyboardPictureState() const = 0;
    // The keyboard picture shows that layout (4 Latin, 3 Cyrillic) in its plain variant.
    virtual void ShowKeyboardLayout(int layoutId) = 0;
    // The system's first layout of the side's language becomes the active one.
    virtual void ActivateSystemLayout(KeyboardSide side) = 0;
};

// The main window's rules: page switch, close, transfer mode, keyboard side and the flags that
// gate the application's accelerator commands. Runs without a window behind it in tests.
class MainWindowRules {
public:
    // Indexes of m_commandEnabled.
    enum CommandFlag { kSideSwitch, kKeyboardPicture, kHelp, kAbout, kExit };

    MainWindowRules(MainWindowHost& host, ExchangeTab& exchange, EditorTab& editor,
                    TabPage& settingsWindow, SettingsPage& settings);

    // Picks the starting side from "kbdstate" and switches to it once.
    void StartKeyboardSide();
    // The side switch: flips the side and posts the translation mode of the new side.
    void SwitchSide();
    // The end of the initialisation: every command on.
    void EnableCommands() { m_commandEnabled.fill(1); }
    bool IsCommandEnabled(CommandFlag flag) const { return m_commandEnabled[flag] == 1; }

    // Tab selection changed; the tab control already shows newTab.
    void OnTabChanged(int newTab);
    // The close request. True when the window may close ("kbdstate" is stored then).
    bool OnClose();
    // Transfers switch page changes, About and exit off (0) and back on (1).
    void SetTransferMode(int enable);
    KeyboardSide GetKeyboardSide() const { return m_keyboardSide; }
    // Sets the side without a switch (the next switch flips it).
    void SetKeyboardSide(KeyboardSide side) { m_keyboardSide = side; }
    // The tab index of the page on show: 0 exchange, 1 editor, 2 settings.
    int CurrentPage() const { return m_currentPage; }

private:
    // Leaves the page on show; false when the switch is abandoned.
    bool LeaveCurrentPage();
    // Asks "80" and saves on the first button; false when the save was not carried out.
    bool OfferEditorSave();
    void ShowPage(int tab);

    MainWindowHost& m_host;
    ExchangeTab& m_exchange;
    EditorTab& m_editor;
    TabPage& m_settingsWindow;
    SettingsPage& m_settings;
    KeyboardSide m_keyboardSide = KeyboardSide::latin;
    int m_currentPage = 0;
    std::array<int, 5> m_commandEnabled{};
};

} // namespace q415v
