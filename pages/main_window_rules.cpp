/*
 * Holds the main window's page, keyboard-side and command-flag state, and acts only through
 * MainWindowHost and the tab interfaces. A tab change first leaves the page on show, which may
 * save editor edits or apply settings, then shows the new page. The keyboard side is read from and
 * stored in the profile.
 */
#include "pages/main_window_rules.h"

#include "keyboard/keyboard_mode.h"
#include "keyboard/picture_keys.h"
#include "pages/message_kind.h"
#include "pages/settings_page.h"
#include "platform/profile.h"
#include "texts/text_keys.h"

namespace q415v {

namespace {

constexpr char kInterface[] = "interface";

} // namespace

MainWindowRules::MainWindowRules(MainWindowHost& host, ExchangeTab& exchange, EditorTab& editor,
                                 TabPage& settingsWindow, SettingsPage& settings)
    : m_host(host), m_exchange(exchange), m_editor(editor), m_settingsWindow(settingsWindow),
      m_settings(settings) {}

void MainWindowRules::StartKeyboardSide() {
    // The switch below flips the side: start on the Latin side for the logo or the Latin
    // keyboard (layout 4), on the Cyrillic side otherwise.
    m_keyboardSide = KeyboardSide::cyrillic;
    const int state = ApplicationProfile().ReadInt(kInterface, "kbdstate", 0);
    if (state != 0 && state / 10 != kLatinLayout) {
        m_keyboardSide = KeyboardSide::latin;
    }
    // Starting goes through the same switch a user makes, so the side's mode is posted and its
    // picture shown.
    SwitchSide();
}

void MainWindowRules::SwitchSide() {
    m_keyboardSide = OtherSide(m_keyboardSide);
    const int value = ApplicationProfile().ReadInt(
        kInterface, m_keyboardSide == KeyboardSide::latin ? "layout1" : "layout2", 0);
    if (const unsigned message = KeyboardModeMessage(m_keyboardSide, value)) {
        m_host.PostToSelf(message);
    }
    // The system's own layout for this side: translation off and that layout active.
    if (value == 0) {
        m_host.ActivateSystemLayout(m_keyboardSide);
    }
    m_host.ShowKeyboardLayout(PictureLayoutOf(m_keyboardSide));
}

void MainWindowRules::OnTabChanged(int newTab) {
    if (!LeaveCurrentPage()) {
        // Only the editor's leave can fail; the control already shows newTab, so tab 1 is selected
        // again.
        m_host.SelectTab(1);
        return;
    }
    ShowPage(newTab);
}

bool MainWindowRules::OfferEditorSave() {
    // Any answer but the first button returns true without saving; only a failed save after that
    // button returns false.
    return m_host.AskQuestion(text_key::kAskSave) != kFirstButton || m_editor.SendSave();
}

bool MainWindowRules::LeaveCurrentPage() {
    switch (m_currentPage) {
    case 0:
        m_exchange.ShowPage(false);
        break;
    case 1:
        if (m_editor.IsModified() && !OfferEditorSave()) {
            return false;
        }
        m_editor.ClearModified();
        m_editor.LeaveEditor();
        m_editor.ShowPage(false);
        break;
    case 2:
        // Changes apply only when confirmed; declined ones are dropped by the next visit's Load.
        if (m_settings.ChangeCount() != 0 &&
            m_host.AskQuestion(text_key::kAskApplySettings) == kFirstButton) {
            m_settings.Apply();
        }
        m_settingsWindow.ShowPage(false);
        break;
    default:
        break;
    }
    return true;
}

void MainWindowRules::ShowPage(int tab) {
    switch (tab) {
    case 0:
        m_exchange.UpdateTexts();
        m_exchange.ShowPage(true);
        m_currentPage = 0;
        break;
    case 1:
        m_editor.RefreshTexts();
        if (m_editor.HasRecordEntries()) {
            m_editor.RefreshFieldCaptions();
        }
        m_editor.ShowPage(true);
        m_currentPage = 1;
        break;
    case 2:
        // Each visit reloads from the profile, which also zeroes the change count that the leave
        // step checks.
        m_settings.Load();
        m_settingsWindow.ShowPage(true);
        m_currentPage = 2;
        break;
    default:
        break;
    }
}

bool MainWindowRules::OnClose() {
    // A declined or failed save keeps the window open on the editor and leaves kbdstate unwritten.
    if (m_editor.IsModified() && !OfferEditorSave()) {
        m_host.SelectTab(1);
        return false;
    }
    ApplicationProfile().WriteInt(kInterface, "kbdstate", m_host.KeyboardPictureState());
    return true;
}

void MainWindowRules::SetTransferMode(int enable) {
    m_host.SetTabsEnabled(enable != 0);
    m_host.SetButtonDisabled(3, enable == 0);
    m_host.SetButtonDisabled(4, enable == 0);
    // The flags take the raw value, and IsCommandEnabled accepts only 1.
    m_commandEnabled[kAbout] = enable;
    m_commandEnabled[kExit] = enable;
}

} // namespace q415v
