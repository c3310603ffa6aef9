#pragma once

#include <cstdint>

// Windows are Qt objects; the core only carries the pointer and never looks inside.
class QObject;

namespace q415v {

// One window message: the program's windows and its keyboard translation speak in these, so the
// rules keep the vocabulary of key codes and private messages they were written in.
struct Msg {
    QObject* target = nullptr;
    unsigned message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

// The scan code a key message carries in bits 16 to 23 of lParam.
constexpr unsigned LParamScanCode(std::intptr_t lParam) {
    return (static_cast<std::uintptr_t>(lParam) >> 16) & 0xFF;
}

// System messages.
inline constexpr unsigned WM_CLOSE = 0x10;
inline constexpr unsigned WM_HELP = 0x53;
inline constexpr unsigned WM_KEYDOWN = 0x100;
inline constexpr unsigned WM_KEYUP = 0x101;
inline constexpr unsigned WM_CHAR = 0x102;
inline constexpr unsigned WM_DEADCHAR = 0x103;
inline constexpr unsigned WM_SYSKEYDOWN = 0x104;
inline constexpr unsigned WM_SYSKEYUP = 0x105;
inline constexpr unsigned WM_SYSCHAR = 0x106;
inline constexpr unsigned WM_SYSDEADCHAR = 0x107;
// The last of the keyboard messages: key messages are WM_KEYFIRST to WM_KEYLAST.
inline constexpr unsigned WM_KEYFIRST = WM_KEYDOWN;
inline constexpr unsigned WM_KEYLAST = 0x108;
inline constexpr unsigned WM_COMMAND = 0x111;
inline constexpr unsigned WM_SYSCOMMAND = 0x112;
inline constexpr unsigned WM_CUT = 0x300;
inline constexpr unsigned WM_COPY = 0x301;
inline constexpr unsigned WM_PASTE = 0x302;

// Private messages to the editor page.
inline constexpr unsigned UM_EDITOR_INSERT = 0x401;
inline constexpr unsigned UM_EDITOR_DELETE = 0x402;
inline constexpr unsigned UM_EDITOR_UNDO = 0x403;
inline constexpr unsigned UM_EDITOR_TOGGLE_VIEW = 0x404;
inline constexpr unsigned UM_EDITOR_SAVE = 0x405;
// Private messages to the main window.
inline constexpr unsigned UM_SWITCH_SIDE = 0x40A;
inline constexpr unsigned UM_SHOW_ABOUT = 0x40B;
inline constexpr unsigned UM_TOGGLE_PICTURE = 0x40C;
// Keyboard translation modes, posted to and consumed by the keyboard translation.
inline constexpr unsigned UM_KBD_OFF = 0x464;
inline constexpr unsigned UM_KBD_US = 0x465;
inline constexpr unsigned UM_KBD_RUSSIAN = 0x466;
inline constexpr unsigned UM_KBD_RUSSIAN_TYPEWRITER = 0x467;
inline constexpr unsigned UM_KBD_GERMAN = 0x468;
inline constexpr unsigned UM_KBD_US_INTERNATIONAL = 0x469;

// Virtual-key codes. Letters and digits are their upper-case ASCII codes.
inline constexpr unsigned VK_BACK = 0x08;
inline constexpr unsigned VK_TAB = 0x09;
inline constexpr unsigned VK_CLEAR = 0x0C;
inline constexpr unsigned VK_RETURN = 0x0D;
inline constexpr unsigned VK_SHIFT = 0x10;
inline constexpr unsigned VK_CONTROL = 0x11;
inline constexpr unsigned VK_MENU = 0x12;
inline constexpr unsigned VK_PAUSE = 0x13;
inline constexpr unsigned VK_CAPITAL = 0x14;
inline constexpr unsigned VK_ESCAPE = 0x1B;
inline constexpr unsigned VK_SPACE = 0x20;
inline constexpr unsigned VK_PRIOR = 0x21;
inline constexpr unsigned VK_NEXT = 0x22;
inline constexpr unsigned VK_END = 0x23;
inline constexpr unsigned VK_HOME = 0x24;
inline constexpr unsigned VK_LEFT = 0x25;
inline constexpr unsigned VK_UP = 0x26;
inline constexpr unsigned VK_RIGHT = 0x27;
inline constexpr unsigned VK_DOWN = 0x28;
inline constexpr unsigned VK_SNAPSHOT = 0x2C;
inline constexpr unsigned VK_INSERT = 0x2D;
inline constexpr unsigned VK_DELETE = 0x2E;
inline constexpr unsigned VK_LWIN = 0x5B;
inline constexpr unsigned VK_APPS = 0x5D;
inline constexpr unsigned VK_NUMPAD0 = 0x60;
inline constexpr unsigned VK_NUMPAD5 = 0x65;
inline constexpr unsigned VK_NUMPAD9 = 0x69;
inline constexpr unsigned VK_MULTIPLY = 0x6A;
inline constexpr unsigned VK_DECIMAL = 0x6E;
inline constexpr unsigned VK_DIVIDE = 0x6F;
inline constexpr unsigned VK_F1 = 0x70;
inline constexpr unsigned VK_F9 = 0x78;
inline constexpr unsigned VK_F10 = 0x79;
inline constexpr unsigned VK_F11 = 0x7A;
inline constexpr unsigned VK_F12 = 0x7B;
inline constexpr unsigned VK_F24 = 0x87;
inline constexpr unsigned VK_NUMLOCK = 0x90;
inline constexpr unsigned VK_SCROLL = 0x91;
inline constexpr unsigned VK_LSHIFT = 0xA0;
inline constexpr unsigned VK_RSHIFT = 0xA1;
inline constexpr unsigned VK_LCONTROL = 0xA2;
inline constexpr unsigned VK_RCONTROL = 0xA3;
inline constexpr unsigned VK_LMENU = 0xA4;
inline constexpr unsigned VK_RMENU = 0xA5;
inline constexpr unsigned VK_OEM_1 = 0xBA;
inline constexpr unsigned VK_OEM_PLUS = 0xBB;
inline constexpr unsigned VK_OEM_COMMA = 0xBC;
inline constexpr unsigned VK_OEM_MINUS = 0xBD;
inline constexpr unsigned VK_OEM_PERIOD = 0xBE;
inline constexpr unsigned VK_OEM_2 = 0xBF;
inline constexpr unsigned VK_OEM_3 = 0xC0;
inline constexpr unsigned VK_OEM_4 = 0xDB;
inline constexpr unsigned VK_OEM_5 = 0xDC;
inline constexpr unsigned VK_OEM_6 = 0xDD;
inline constexpr unsigned VK_OEM_7 = 0xDE;
inline constexpr unsigned VK_OEM_102 = 0xE2;

} // namespace q415v
