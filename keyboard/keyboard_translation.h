#pragma once

#include "keyboard/dead_keys.h"
#include "platform/key_state.h"
#include "platform/message.h"
#include "platform/system_keyboard.h"

#include <optional>
#include <vector>

namespace q415v {

// The translation modes, chosen by the UM_KBD_* messages.
enum class TranslationMode {
    Off,
    UsEnglish,
    RussianStandard,
    RussianTypewriter,
    German,
    UsInternational
};

// What the hook did with one queued message.
struct HookResult {
    // The message is used up: it goes no further.
    bool consumed = false;
    // Messages to deliver at once to their windows, in this order.
    std::vector<Msg> sent;
};

// Lets the user type German or Russian whatever the system's layout: while a mode is on, key
// downs are passed on to their window by the translation itself, followed by the character the
// emulated layout gives the key (worked out from the virtual-key code and the scan code in bits
// 16 to 23 of lParam); the system's own character messages are discarded. Each emulation stands
// aside while the system's active layout already is the one it emulates.
class KeyboardTranslation {
public:
    KeyboardTranslation(const KeyStateSource& keys, SystemKeyboard& layouts);

    // Sees every queued message; mode messages change the mode on their way.
    HookResult TranslateKeyMessage(const Msg& msg);

    TranslationMode Mode() const;
    // True while a mode is on and does not stand aside for the system's active layout: keys
    // are translated now.
    bool Translating();
    int DeadKey() const { return m_deadKey; }
    int AltGr() const { return m_altGr; }

    // The Caps Lock toggle exclusive-or Shift held: the row of the shifted tables.
    int ShiftLevel() const;

private:
    enum class Translator { None, UsEnglish, Russian, UsInternational, German };

    void ApplyModeMessage(unsigned message);
    // The translator for the mode and the system's active layout.
    Translator EligibleTranslator();
    // The common start of the US and Russian translators: the system's characters are
    // swallowed, the key-down goes on to the window, special keys end there. Nothing when
    // the key still needs its character.
    std::optional<bool> TranslatorStart(const Msg& msg, std::vector<Msg>& sent);
    bool TranslateUsEnglish(const Msg& msg, std::vector<Msg>& sent);
    bool TranslateRussian(const Msg& msg, std::vector<Msg>& sent);
    bool TranslateUsInternational(const Msg& msg, std::vector<Msg>& sent);
    bool TranslateGerman(const Msg& msg, std::vector<Msg>& sent);
    // The frame of the two emulations with dead keys and AltGr.
    bool TranslateWithDeadKeys(const Msg& msg, DeadKeyLayout layout, std::vector<Msg>& sent);
    // The key's own character with AltGr; -1 when no AltGr table covers the key.
    int AltGrCharacter(const Msg& msg, DeadKeyLayout layout) const;
    unsigned char PlainCharacter(const Msg& msg, DeadKeyLayout layout) const;
    bool SendSpecialKey(const Msg& msg, std::vector<Msg>& sent) const;
    bool KeyHeld(unsigned virtualKey) const;

    const KeyStateSource& m_keys;
    SystemKeyboard& m_layouts;
    int m_translateOn = 1;
    // 1 US family, 3 Russian, 4 German.
    int m_layoutKind = 1;
    int m_layoutVariant = 0;
    int m_deadKey = kNoAccent;
    unsigned m_lastKey = 0;
    int m_altGr = 0;
};

} // namespace q415v
