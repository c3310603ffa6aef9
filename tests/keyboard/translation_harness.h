#pragma once

#include "keyboard/keyboard_translation.h"
#include "platform/key_state.h"
#include "platform/system_keyboard.h"

#include <string>
#include <string_view>
#include <vector>

namespace q415v::test {

// Modifiers held while a key is pressed.
enum Mods : unsigned {
    kNone = 0,
    kShift = 1,
    // Caps Lock toggled on for this key (and off again after it).
    kCaps = 2,
    // Right Alt: the window system reports it as Ctrl and Alt held, right Alt among them.
    kAltGr = 4,
    kCtrl = 8,
    // Left Alt alone: the key arrives as a system key.
    kAlt = 16,
};

// One press and release of a key at its US position (the scan code follows from the key).
struct Stroke {
    unsigned virtualKey;
    unsigned mods = kNone;
    // 0: the key's US scan code.
    unsigned scanCode = 0;
};

// The bytes of UTF-8 text in the typed code pages (Windows-1251 Cyrillic, Windows-1252 else).
std::string Ansi(std::u8string_view text);

// A translation with keys and layouts the test sets, typing strokes through the hook the way
// the window system would deliver them.
class TranslationHarness {
public:
    TranslationHarness();
    void SetActiveLayout(SystemLayout layout);
    // Passes a mode message through the hook.
    void SetMode(unsigned modeMessage);
    // Presses and releases each stroke (with its modifier keys around it); returns the bytes
    // sent as characters.
    std::string Type(const std::vector<Stroke>& strokes);
    // One message through the hook.
    HookResult Hook(unsigned message, unsigned virtualKey, unsigned scanCode);

    KeyStateTracker keys;
    InProcessKeyboard layouts;
    KeyboardTranslation translation;
    // Every message the hook sent, in order.
    std::vector<Msg> sent;
    // The key messages the hook let through.
    std::vector<Msg> passed;

private:
    void KeyMessage(bool down, unsigned virtualKey, unsigned scanCode, bool system);
};

} // namespace q415v::test
