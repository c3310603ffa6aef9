#pragma once

#include "platform/qt/font_registry.h"
#include "platform/single_instance.h"
#include "textentry/keyboard_app.h"

#include <memory>
#include <string>

namespace q415v {

// The application object: lets one copy of the program run, registers the device fonts for
// the time of the run, makes the interface fonts, runs the main window and undoes it all. Its
// command map carries out the accelerator commands that no window handles. Keys take the
// keyboard application's path (translation, then the windows' accelerators).
class LinkApp : public KeyboardApp {
public:
    LinkApp();
    ~LinkApp() override;
    LinkApp(const LinkApp&) = delete;
    LinkApp& operator=(const LinkApp&) = delete;

    // The one application object while it exists (nullptr otherwise).
    static LinkApp* Instance();

    // The whole run. Returns false in every case: the process ends after it.
    bool InitInstance();

    // The command map: Alt+K/L/X/H/A while their flags are on, and the help command.
    void OnCommand(unsigned command);

    // The application profile.
    int GetProfileInt(const std::string& section, const std::string& key, int defaultValue);
    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue);
    bool WriteProfileInt(const std::string& section, const std::string& key, int value);

    // The device fonts are registered through this (tests may watch it).
    void SetFontRegistrar(FontRegistrar* registrar);

private:
    // Held from the start of the run to the end of the process.
    SingleInstanceLock m_instanceLock;
    QtFontRegistrar m_qtFonts;
    FontRegistrar* m_fonts = &m_qtFonts;
};

// The folder the device font files are read from.
std::string DeviceFontDir();

} // namespace q415v
