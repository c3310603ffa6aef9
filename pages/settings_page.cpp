/*
 * Keeps the settings page's state and acts on the window only through SettingsControls and
 * SettingsHost, falling back to do-nothing objects while none is attached. Load sets the controls
 * from the profile's interface section and zeroes the change count. Apply writes the choices back,
 * refreshes the texts and posts the current side's translation mode. It then tries the chosen
 * port, restoring the old one if that port fails to open.
 */
#include "pages/settings_page.h"

#include "keyboard/keyboard_mode.h"
#include "platform/profile.h"
#include "texts/text_keys.h"
#include "texts/ui_texts.h"

#include <array>
#include <utility>

namespace q415v {

SettingsPage g_settingsPage;

namespace {

constexpr char kInterface[] = "interface";

// Stands in for the window while the page has none, so the page's state stays usable.
class DetachedControls : public SettingsControls {
public:
    void SetText(int, const std::string&) override {}
    void SetChecked(int, bool) override {}
    bool IsChecked(int) const override { return false; }
    void SetEntries(int, const std::vector<std::string>&) override {}
    // With nothing attached, Apply therefore stores language index 1 and -1 for both layouts.
    int SelectedEntry(int) const override { return -1; }
    void SelectEntry(int, int) override {}
};

// Without a window there is no one to ask or to post to, and no port is tried.
class DetachedHost : public SettingsHost {
public:
    void RefreshMainTexts() override {}
    KeyboardSide CurrentKeyboardSide() const override { return KeyboardSide::latin; }
    void PostKeyboardMode(unsigned) override {}
    bool OpenPort(int) override { return false; }
    void ShowError(const std::string&) override {}
};

DetachedControls g_detachedControls;
DetachedHost g_detachedHost;

// Text keys of the page's controls.
constexpr std::array<std::pair<int, const char*>, 12> kControlTexts = {{
    {settings_id::kLanguageGroup, text_key::kLanguageGroup},
    {settings_id::kGermanRadio, text_key::kGermanLanguage},
    {settings_id::kRussianRadio, text_key::kRussianLanguage},
    {settings_id::kPortGroup, text_key::kPortGroup},
    {settings_id::kCom1Radio, text_key::kCom1},
    {settings_id::kCom1Radio + 1, text_key::kCom2},
    {settings_id::kCom1Radio + 2, text_key::kCom3},
    {settings_id::kCom4Radio, text_key::kCom4},
    {settings_id::kLayoutGroup, text_key::kKeyboardSides},
    {settings_id::kLatinLabel, text_key::kLatinSide},
    {settings_id::kOk, text_key::kApply},
    {settings_id::kCyrillicLabel, nullptr}, // a compiled-in caption, not a profile text
}};

// Refills a combo box and keeps its selected entry.
void Refill(SettingsControls& controls, int comboId, const std::vector<std::string>& entries) {
    // Read before SetEntries and passed back, so a language change keeps the same index selected.
    const int selected = controls.SelectedEntry(comboId);
    controls.SetEntries(comboId, entries);
    controls.SelectEntry(comboId, selected);
}

} // namespace

void SettingsPage::Attach(SettingsControls* controls, SettingsHost* host) {
    m_controls = controls;
    m_host = host;
}

SettingsControls& SettingsPage::Controls() const {
    return m_controls ? *m_controls : g_detachedControls;
}

SettingsHost& SettingsPage::Host() const {
    return m_host ? *m_host : g_detachedHost;
}

void SettingsPage::Initialise() {
    // Load comes first, since RefreshTexts derives the language from the index that Load reads.
    Load();
    RefreshTexts();
}

void SettingsPage::Load() {
    SettingsControls& controls = Controls();
    // The ids run contiguously from 1013 to 1018, clearing both language radios and all four port
    // radios.
    for (int id = settings_id::kGermanRadio; id <= settings_id::kCom4Radio; ++id) {
        controls.SetChecked(id, false);
    }
    const Profile& profile = ApplicationProfile();
    m_languageIndex = profile.ReadInt(kInterface, "language", 0);
    m_comIndex = profile.ReadInt(kInterface, "com", 0);
    // Index 0 checks kGermanRadio and 1 checks kRussianRadio; any other stored value leaves both
    // unchecked.
    if (m_languageIndex == 0 || m_languageIndex == 1) {
        controls.SetChecked(settings_id::kGermanRadio + m_languageIndex, true);
    }
    CheckPortRadio(m_comIndex);
    // Zeroed so that a fresh Load leaves no change for ChangeCount to report.
    m_changeCount = 0;
    controls.SelectEntry(settings_id::kLatinCombo, profile.ReadInt(kInterface, "layout1", 0));
    controls.SelectEntry(settings_id::kCyrillicCombo, profile.ReadInt(kInterface, "layout2", 0));
}

void SettingsPage::RefreshTexts() {
    m_language = LanguageFromIndex(m_languageIndex, m_language);
    SettingsControls& controls = Controls();
    for (const auto& [id, key] : kControlTexts) {
        controls.SetText(id, key ? UiText(key) : CaptionText(Caption::RussianLayout));
    }
    // Index 0 is the system layout; the layout1 and layout2 values that Apply stores are these
    // indexes, so the order is part of what the profile means.
    Refill(controls, settings_id::kLatinCombo,
           {UiText(text_key::kSystemLayout), UiText(text_key::kGermanLayout),
            UiText(text_key::kUsInternationalLayout)});
    Refill(controls, settings_id::kCyrillicCombo,
           {UiText(text_key::kSystemLayout), CaptionText(Caption::RussianLayout),
            CaptionText(Caption::RussianTypewriterLayout)});
}

void SettingsPage::Apply() {
    SettingsControls& controls = Controls();
    Profile& profile = ApplicationProfile();
    m_changeCount = 0;
    // Any state but the German radio checked, including none checked, stores index 1.
    m_languageIndex = controls.IsChecked(settings_id::kGermanRadio) ? 0 : 1;
    profile.WriteInt(kInterface, "language", m_languageIndex);
    // Must follow the index change, since RefreshTexts derives the language from it.
    RefreshTexts();
    Host().RefreshMainTexts();
    profile.WriteInt(kInterface, "layout1", controls.SelectedEntry(settings_id::kLatinCombo));
    profile.WriteInt(kInterface, "layout2", controls.SelectedEntry(settings_id::kCyrillicCombo));
    // Runs after both layouts are written, because it reads the current side's value back from the
    // profile.
    PostTranslationMode();
    // Runs last, so a port that fails to open still leaves the language and layouts stored.
    ApplyPort();
}

void SettingsPage::CheckPortRadio(int comIndex) {
    SettingsControls& controls = Controls();
    // Only checks; an out-of-range index checks nothing, so callers uncheck the radios first.
    if (comIndex >= 0 && comIndex <= 3) {
        controls.SetChecked(settings_id::kCom1Radio + comIndex, true);
    }
}

void SettingsPage::PostTranslationMode() {
    const KeyboardSide side = Host().CurrentKeyboardSide();
    const int value = ApplicationProfile().ReadInt(
        kInterface, side == KeyboardSide::latin ? "layout1" : "layout2", 0);
    if (const unsigned message = KeyboardModeMessage(side, value)) {
        Host().PostKeyboardMode(message);
    }
}

void SettingsPage::ApplyPort() {
    SettingsControls& controls = Controls();
    const int oldIndex = m_comIndex;
    // The last checked radio wins; with none checked, the old index is tried again.
    for (int i = 0; i <= 3; ++i) {
        if (controls.IsChecked(settings_id::kCom1Radio + i)) {
            m_comIndex = i;
        }
    }
    // OpenPort takes the COM number: index 0 opens COM1.
    if (Host().OpenPort(m_comIndex + 1)) {
        ApplicationProfile().WriteInt(kInterface, "com", m_comIndex);
        return;
    }
    Host().ShowError(text_key::kPortNotOpened);
    // The old index is restored and the radios are reset to show it; the profile keeps its old
    // value.
    m_comIndex = oldIndex;
    for (int id = settings_id::kCom1Radio; id <= settings_id::kCom4Radio; ++id) {
        controls.SetChecked(id, false);
    }
    CheckPortRadio(m_comIndex);
}

std::string SettingsPage::UiText(const std::string& key) const {
    // Qualified, since the plain name would find this member itself.
    return q415v::UiText(m_language, key);
}

std::string SettingsPage::CaptionText(Caption caption) const {
    return q415v::CaptionText(caption, m_language);
}

} // namespace q415v
