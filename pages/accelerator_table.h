#pragma once

#include "platform/message.h"

#include <array>

namespace q415v {

// Commands of accelerator table 225 and the framework's help command.
inline constexpr unsigned kCmdEditorInsert = 32771;
inline constexpr unsigned kCmdEditorSave = 32772;
inline constexpr unsigned kCmdEditorDelete = 32773;
inline constexpr unsigned kCmdEditorUndo = 32774;
inline constexpr unsigned kCmdEditorToggleView = 32775;
inline constexpr unsigned kCmdSwitchSide = 32776;
inline constexpr unsigned kCmdTogglePicture = 32777;
inline constexpr unsigned kCmdExit = 32778;
inline constexpr unsigned kCmdHelp = 32779;
inline constexpr unsigned kCmdAbout = 32780;
inline constexpr unsigned ID_HELP = 57670;

// One entry of an accelerator table: Alt plus a virtual key (an upper-case letter's code).
struct Accelerator {
    int virtualKey;
    unsigned command;
};

// Accelerator table 225: every entry is Alt plus a letter.
inline constexpr std::array<Accelerator, 10> kAcceleratorTable225 = {{
    {'I', kCmdEditorInsert},
    {'S', kCmdEditorSave},
    {'D', kCmdEditorDelete},
    {'U', kCmdEditorUndo},
    {'C', kCmdEditorToggleView},
    {'K', kCmdSwitchSide},
    {'L', kCmdTogglePicture},
    {'X', kCmdExit},
    {'H', kCmdHelp},
    {'A', kCmdAbout},
}};

// The command of a key-down, or 0 when the table has none for it.
unsigned TranslateAccelerator(int virtualKey, bool altDown);

// The command of a key message (WM_KEYDOWN or WM_SYSKEYDOWN, else 0), matched by the key's
// place on a US keyboard so that the letters act under any layout, and only while Alt alone
// is held (altAlone: no Shift, Ctrl or other modifier with it).
unsigned TranslateAcceleratorMessage(const Msg& msg, bool altAlone);

} // namespace q415v
