#pragma once

#include "platform/keyboard_side.h"
#include "texts/caption_tables.h"
#include "texts/interface_language.h"

#include <string>
#include <vector>

namespace q415v {

// Control ids of the settings page (template 130).
namespace settings_id {
inline constexpr int kOk = 1;
inline constexpr int kGermanRadio = 1013;
inline constexpr int kRussianRadio = 1014;
inline constexpr int kCom1Radio = 1015; // COM2..COM4 follow
inline constexpr int kCom4Radio = 1018;
inline constexpr int kLanguageGroup = 1029;
inline constexpr int kPortGroup = 1030;
inline constexpr int kLayoutGroup = 1106;
inline constexpr int kCyrillicCombo = 1107;
inline constexpr int kLatinCombo = 1108;
inline constexpr int kLatinLabel = 1109;
inline constexpr int kCyrillicLabel = 1110;
} // namespace settings_id

// The controls of the page as its logic sees them; the page's window implements this. Texts
// are bytes in the interface encoding.
class SettingsControls {
public:
    virtual ~SettingsControls() = default;
    virtual void SetText(int id, const std::string& text) = 0;
    virtual void SetChecked(int id, bool checked) = 0;
    virtual bool IsChecked(int id) const = 0;
    virtual void SetEntries(int comboId, const std::vector<std::string>& entries) = 0;
    // The selected entry, or -1 when none is.
    virtual int SelectedEntry(int comboId) const = 0;
    // An index outside the entries selects none.
    virtual void SelectEntry(int comboId, int index) = 0;
};

// What the page needs of the window around it.
class SettingsHost {
public:
    virtual ~SettingsHost() = default;
    // The main window's texts (tab captions, tooltips) after a language change.
    virtual void RefreshMainTexts() = 0;
    virtual KeyboardSide CurrentKeyboardSide() const = 0;
    // Posts a keyboard translation mode message to the main window.
    virtual void PostKeyboardMode(unsigned message) = 0;
    // Opens COM<number>, closing any open port first; true when it opened.
    virtual bool OpenPort(int number) = 0;
    // Shows the error with the given text key (stop sign, one button).
    virtual void ShowError(const std::string& messageKey) = 0;
};

// The settings page: interface language, serial port and the keyboard handling of each side.
// It also holds the interface language that the pages' texts are read in and the port index
// that transfers open. The object lives for the whole run; its window attaches while it exists.
class SettingsPage {
public:
    // COM port index 0..3 for COM1..COM4 (other values when the profile holds them).
    int ComIndex() const { return m_comIndex; }
    void SetComIndex(int comIndex) { m_comIndex = comIndex; }
    // Control changes since the last Load or Apply.
    int ChangeCount() const { return m_changeCount; }

    void Attach(SettingsControls* controls, SettingsHost* host);
    void Detach() { Attach(nullptr, nullptr); }

    // Page initialisation: Load, then the texts.
    void Initialise();
    // Resets the controls from the profile.
    void Load();
    // Looks the page's texts up again in the current language.
    void RefreshTexts();
    // The page's OK: stores the controls' choices in the profile and tries the chosen port.
    void Apply();
    // A radio button click or a combo box selection change.
    void OnControlChanged() { ++m_changeCount; }

    InterfaceLanguage Language() const { return m_language; }
    std::string GetLanguageName() const { return TextSectionName(m_language); }
    int LanguageIndex() const { return m_languageIndex; }

private:
    SettingsControls& Controls() const;
    SettingsHost& Host() const;
    void CheckPortRadio(int comIndex);
    void PostTranslationMode();
    void ApplyPort();
    std::string UiText(const std::string& key) const;
    std::string CaptionText(Caption caption) const;

    int m_comIndex = 0;
    int m_changeCount = 0;
    SettingsControls* m_controls = nullptr;
    SettingsHost* m_host = nullptr;
    int m_languageIndex = 0;
    InterfaceLanguage m_language = InterfaceLanguage::unchosen;
};

// The one settings page of the program: its language and port are the whole run's, read by the
// main window and the pages it is given to, and set up by tests before any window exists.
extern SettingsPage g_settingsPage;

} // namespace q415v
