/*
 * Drives KeyboardTranslation the way the window system would: the harness owns the KeyStateTracker
 * and InProcessKeyboard the translation reads, feeds single messages to TranslateKeyMessage, and
 * records what the hook sent and what it let through. Type expands each stroke into modifier
 * presses and releases around the key, updating the tracked key state before each message, and
 * returns only the WM_CHAR bytes sent during that call.
 */
#include "translation_harness.h"

#include "keyboard/us_key_positions.h"
#include "texts/ansi_row.h"

namespace q415v::test {

// Decodes one UTF-8 sequence at a time and maps its code point to one byte with AnsiByte; u8"й" is
// two UTF-8 bytes but gives one byte.
std::string Ansi(std::u8string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Sequence sequence = ReadUtf8Sequence(text, i);
        i += sequence.length;
        bytes.push_back(static_cast<char>(AnsiByte(sequence.codePoint)));
    }
    return bytes;
}

// keys and layouts are declared before translation, so they are built before it is given them.
TranslationHarness::TranslationHarness() : translation(keys, layouts) {}

void TranslationHarness::SetActiveLayout(SystemLayout layout) {
    // The active layout is the only one in the list, at index 0.
    layouts.SetLayouts({layout}, 0);
}

void TranslationHarness::SetMode(unsigned modeMessage) {
    // The result is dropped, so mode messages appear in neither sent nor passed.
    translation.TranslateKeyMessage(Msg{nullptr, modeMessage, 0, 0});
}

HookResult TranslationHarness::Hook(unsigned message, unsigned virtualKey, unsigned scanCode) {
    // Scan code in bits 16 and up, repeat count 1 in the low bits, as in a window key message;
    // scan 0x10 gives 0x100001.
    const Msg msg{nullptr, message, virtualKey, static_cast<std::intptr_t>(scanCode << 16 | 1)};
    HookResult result = translation.TranslateKeyMessage(msg);
    sent.insert(sent.end(), result.sent.begin(), result.sent.end());
    if (!result.consumed) {
        passed.push_back(msg);
    }
    return result;
}

void TranslationHarness::KeyMessage(bool down, unsigned virtualKey, unsigned scanCode,
                                    bool system) {
    // The key state changes before the hook sees the message, as it does for a real key.
    if (down) {
        keys.KeyDown(virtualKey);
    } else {
        keys.KeyUp(virtualKey);
    }
    const unsigned message =
        system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    Hook(message, virtualKey, scanCode);
}

std::string TranslationHarness::Type(const std::vector<Stroke>& strokes) {
    const std::size_t first = sent.size();
    for (const Stroke& s : strokes) {
        // Left Alt makes the key and its Shift arrive as system messages.
        const bool system = (s.mods & kAlt) != 0;
        keys.SetToggled(VK_CAPITAL, (s.mods & kCaps) != 0);
        // AltGr: right Alt marked down, then Ctrl and Alt key-downs sent as ordinary, not system,
        // messages.
        if (s.mods & kAltGr) {
            keys.KeyDown(VK_RMENU);
            KeyMessage(true, VK_CONTROL, 0x1D, false);
            KeyMessage(true, VK_MENU, 0x38, false);
        }
        if (s.mods & kAlt) {
            KeyMessage(true, VK_MENU, 0x38, true);
        }
        if (s.mods & kCtrl) {
            KeyMessage(true, VK_CONTROL, 0x1D, false);
        }
        if (s.mods & kShift) {
            KeyMessage(true, VK_SHIFT, 0x2A, system);
        }
        // Stroke's own scan code if given, otherwise the key's US one.
        const unsigned scan = s.scanCode != 0 ? s.scanCode : UsScanCode(s.virtualKey);
        KeyMessage(true, s.virtualKey, scan, system);
        KeyMessage(false, s.virtualKey, scan, system);
        if (s.mods & kShift) {
            KeyMessage(false, VK_SHIFT, 0x2A, system);
        }
        if (s.mods & kCtrl) {
            KeyMessage(false, VK_CONTROL, 0x1D, false);
        }
        // Alt's release is a system message only for left Alt.
        if (s.mods & (kAlt | kAltGr)) {
            KeyMessage(false, VK_MENU, 0x38, (s.mods & kAlt) != 0);
        }
        if (s.mods & kAltGr) {
            KeyMessage(false, VK_CONTROL, 0x1D, false);
            keys.KeyUp(VK_RMENU);
        }
        // Caps is turned off after each stroke, so it affects that stroke alone.
        keys.SetToggled(VK_CAPITAL, false);
    }
    std::string typed;
    // Only messages sent during this call, from index first on, count.
    for (std::size_t i = first; i < sent.size(); ++i) {
        if (sent[i].message == WM_CHAR) {
            typed.push_back(static_cast<char>(sent[i].wParam));
        }
    }
    return typed;
}

} // namespace q415v::test
