#include "textentry/qt_virtual_keys.h"

#include "keyboard/us_key_positions.h"
#include "platform/message.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <array>
#include <string_view>

namespace q415v {
namespace {

struct KeyPair {
    int qtKey;
    unsigned virtualKey;
};

// The keys whose virtual-key code does not depend on the layout.
constexpr std::array<KeyPair, 30> kFixedKeys = {{
    {Qt::Key_Backspace, VK_BACK},    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},       {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Return, VK_RETURN},     {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},       {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},          {Qt::Key_AltGr, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},       {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},     {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},      {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},           {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},         {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},       {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, VK_SNAPSHOT},    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},     {Qt::Key_Meta, VK_LWIN},
    {Qt::Key_Menu, VK_APPS},         {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL}, {Qt::Key_SysReq, VK_SNAPSHOT},
}};

// The scan codes of the two Alt keys. Their place decides, not the layout's symbol: the US and
// Russian layouts make right Alt pressed after Shift a Meta key, which would break the chord.
constexpr unsigned kLeftAltScan = 0x38;
constexpr unsigned kRightAltScan = 0x64;

// The window system's scan code (its key code less 8), or 0 where it gives none.
unsigned NativeScanCode(const QKeyEvent& event) {
    const quint32 native = event.nativeScanCode();
    return native > 8 && native - 8 <= 0xFF ? native - 8 : 0;
}

// The keypad's digits and operators, by Qt key (with the keypad modifier).
unsigned KeypadKey(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return VK_NUMPAD0 + static_cast<unsigned>(key - Qt::Key_0);
    }
    switch (key) {
    case Qt::Key_Asterisk:
        return 0x6A;
    case Qt::Key_Plus:
        return 0x6B;
    case Qt::Key_Minus:
        return 0x6D;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return 0x6E;
    case Qt::Key_Slash:
        return 0x6F;
    default:
        return 0;
    }
}

// The US key that types an ASCII punctuation character, for window systems that give no
// scan code: the digit row's shifted characters and the punctuation keys.
unsigned UsPunctuationKey(int key) {
    constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";
    if (key < 0x20 || key > 0x7E) {
        return 0;
    }
    const char c = static_cast<char>(key);
    if (const auto digit = kShiftedDigits.find(c); digit != std::string_view::npos) {
        return '0' + static_cast<unsigned>(digit);
    }
    struct Pair {
        std::string_view characters;
        unsigned virtualKey;
    };
    constexpr Pair kPunctuation[] = {
        {"`~", VK_OEM_3},     {"-_", VK_OEM_MINUS},  {"=+", VK_OEM_PLUS}, {"[{", VK_OEM_4},
        {"]}", VK_OEM_6},     {"\\|", VK_OEM_5},     {";:", VK_OEM_1},    {"'\"", VK_OEM_7},
        {",<", VK_OEM_COMMA}, {".>", VK_OEM_PERIOD}, {"/?", VK_OEM_2},
    };
    for (const Pair& pair : kPunctuation) {
        if (pair.characters.find(c) != std::string_view::npos) {
            return pair.virtualKey;
        }
    }
    return 0;
}

} // namespace

unsigned VirtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    if (const unsigned scan = NativeScanCode(event);
        scan == kLeftAltScan || scan == kRightAltScan) {
        return VK_MENU;
    }
    if (event.modifiers().testFlag(Qt::KeypadModifier)) {
        if (const unsigned keypad = KeypadKey(key)) {
            return keypad;
        }
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return static_cast<unsigned>(key);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return VK_F1 + static_cast<unsigned>(key - Qt::Key_F1);
    }
    for (const KeyPair& pair : kFixedKeys) {
        if (pair.qtKey == key) {
            return pair.virtualKey;
        }
    }
    if (const unsigned scan = NativeScanCode(event)) {
        if (const unsigned atPosition = UsVirtualKey(scan)) {
            return atPosition;
        }
    }
    return UsPunctuationKey(key);
}

unsigned EventScanCode(const QKeyEvent& event, unsigned virtualKey) {
    if (const unsigned scan = NativeScanCode(event)) {
        return scan;
    }
    return UsScanCode(virtualKey);
}

bool IsRightAlt(const QKeyEvent& event) {
    constexpr quint32 kAltRSymbol = 0xFFEA;
    return event.key() == Qt::Key_AltGr || NativeScanCode(event) == kRightAltScan ||
           event.nativeVirtualKey() == kAltRSymbol;
}

PressedState XKeyState(std::uint32_t state) {
    constexpr std::uint32_t kLockMask = 1u << 1;
    constexpr unsigned kGroupShift = 13;
    return PressedState{static_cast<int>((state >> kGroupShift) & 3u), (state & kLockMask) != 0};
}

std::optional<PressedState> EventPressedState(const QKeyEvent& event) {
    // Keys the program posts itself carry no key code and no state.
    if (event.nativeScanCode() == 0 || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return std::nullopt;
    }
    return XKeyState(event.nativeModifiers());
}

bool IsAltAlone(Qt::KeyboardModifiers modifiers) {
    return (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                         Qt::MetaModifier)) == Qt::AltModifier;
}

int QtKeyOf(unsigned virtualKey) {
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
        return static_cast<int>(virtualKey);
    }
    if (virtualKey >= VK_F1 && virtualKey <= VK_F24) {
        return Qt::Key_F1 + static_cast<int>(virtualKey - VK_F1);
    }
    for (const KeyPair& pair : kFixedKeys) {
        if (pair.virtualKey == virtualKey) {
            return pair.qtKey;
        }
    }
    return 0;
}

} // namespace q415v
