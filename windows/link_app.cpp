/*
 * Runs the whole life of the program in one call and carries out the accelerator commands on the
 * main window. InitInstance takes a single-instance lock, then sets up icons, the system keyboard,
 * the help viewer and the fonts. It runs the main window modally and afterwards undoes the setup
 * in reverse order. A file-local pointer records the live application object for Instance. The
 * profile calls pass straight through to the application profile.
 */
#include "windows/link_app.h"

#include "pages/accelerator_table.h"
#include "platform/app_paths.h"
#include "platform/profile.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/interface_fonts.h"
#include "platform/xkb/xkb_keyboard.h"
#include "resources/icon_resources.h"
#include "windows/main_window.h"

#include <QGuiApplication>
#include <QString>

namespace q415v {
namespace {

// The constructor sets this pointer and the destructor clears it only while it still points at
// that object. An older object's end therefore never clears a newer one.
LinkApp* g_linkApp = nullptr;

} // namespace

std::string DeviceFontDir() {
    return ResourceDir() + "/fonts";
}

LinkApp::LinkApp() {
    g_linkApp = this;
}

LinkApp::~LinkApp() {
    if (g_linkApp == this) {
        g_linkApp = nullptr;
    }
}

LinkApp* LinkApp::Instance() {
    return g_linkApp;
}

void LinkApp::SetFontRegistrar(FontRegistrar* registrar) {
    // Passing nullptr returns to the built-in Qt registrar, so m_fonts is never null.
    m_fonts = registrar ? registrar : &m_qtFonts;
}

bool LinkApp::InitInstance() {
    // A second copy ends at once, without a window, a message or a sound. The lock lasts as
    // long as the process; the kernel drops it however the process ends.
    if (!m_instanceLock.TryAcquire()) {
        return false;
    }
    InitIconResources();
    // The layouts the side switch chooses from: the X server's where the program runs on X11,
    // else the in-process list.
    std::unique_ptr<XkbSystemKeyboard> xkb;
    // An X keyboard is opened only under the xcb platform; on any other platform xkb stays empty
    // and nullptr is handed on.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        xkb = XkbSystemKeyboard::Open();
    }
    SetSystemKeyboard(xkb.get());

    // The main window and the help viewer live on this stack frame. The teardown below clears the
    // pointers handed out to them before they are destroyed at return.
    MainWindow mainWindow;
    BrowserHelpViewer helpViewer(QString::fromStdString(ResourceDir() + "/help/q415v.html"),
                                 &mainWindow);
    SetHelpViewer(&helpViewer);
    const std::string fontDir = DeviceFontDir();
    // The device fonts are registered before the interface fonts are made and removed only after
    // those are deleted. The same folder is passed to both calls.
    RegisterDeviceFonts(*m_fonts, fontDir);
    CreateInterfaceFonts();
    mainWindow.RunModal();
    DeleteInterfaceFonts();
    RemoveDeviceFonts(*m_fonts, fontDir);
    SetHelpViewer(nullptr);
    SetSystemKeyboard(nullptr);
    return false;
}

// Each Alt command acts only while its flag is on. ID_HELP, which F1 produces, opens help without
// that check. Unknown commands, and any command while there is no main window, do nothing.
void LinkApp::OnCommand(unsigned command) {
    MainWindow* dialog = g_mainWindow;
    if (dialog == nullptr) {
        return;
    }
    using Flag = MainWindowRules::CommandFlag;
    switch (command) {
    case kCmdSwitchSide:
        if (dialog->IsCommandEnabled(Flag::kSideSwitch)) {
            SendMsg(dialog, UM_SWITCH_SIDE);
        }
        break;
    case kCmdTogglePicture:
        if (dialog->IsCommandEnabled(Flag::kKeyboardPicture)) {
            SendMsg(dialog, UM_TOGGLE_PICTURE);
        }
        break;
    case kCmdExit:
        if (dialog->IsCommandEnabled(Flag::kExit)) {
            SendMsg(dialog, WM_CLOSE);
        }
        break;
    case kCmdHelp:
        if (dialog->IsCommandEnabled(Flag::kHelp)) {
            dialog->OpenHelp();
        }
        break;
    case kCmdAbout:
        if (dialog->IsCommandEnabled(Flag::kAbout)) {
            SendMsg(dialog, UM_SHOW_ABOUT);
        }
        break;
    case ID_HELP:
        dialog->OpenHelp();
        break;
    default:
        break;
    }
}

int LinkApp::GetProfileInt(const std::string& section, const std::string& key, int defaultValue) {
    return ApplicationProfile().ReadInt(section, key, defaultValue);
}

std::string LinkApp::GetProfileString(const std::string& section, const std::string& key,
                                      const std::string& defaultValue) {
    return ApplicationProfile().ReadString(section, key, defaultValue);
}

bool LinkApp::WriteProfileInt(const std::string& section, const std::string& key, int value) {
    return ApplicationProfile().WriteInt(section, key, value);
}

} // namespace q415v
