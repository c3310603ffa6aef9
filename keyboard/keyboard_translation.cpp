/*
 * Runs on each message of the key hook. TranslateKeyMessage first lets mode messages set the
 * requested layout. Then, for key messages other than F1, it picks a translator, but only when the
 * system's active layout differs from the requested one; US International always translates. Each
 * translator re-sends the key-down, turns special keys into control characters and builds the
 * WM_CHAR itself from the tables and the Shift level. It reports the system's own character
 * messages as consumed. The German and US International translators share TranslateWithDeadKeys,
 * which keeps a pending accent in m_deadKey and the AltGr state in m_altGr between calls.
 */
#include "keyboard/keyboard_translation.h"

#include "keyboard/key_tables.h"
#include "keyboard/us_key_positions.h"

#include <array>

namespace q415v {
namespace {

// Keys whose key-down alone does all they do: no character follows.
bool IsSilentKey(unsigned key) {
    return key == VK_CLEAR || key == VK_SHIFT || key == VK_CONTROL || key == VK_PAUSE ||
           key == VK_CAPITAL || (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_SNAPSHOT ||
           key == VK_INSERT || key == VK_DELETE || (key >= VK_LWIN && key <= VK_APPS) ||
           (key >= VK_F1 && key <= VK_F9) || key == VK_F11 || key == VK_F12 || key == VK_NUMLOCK ||
           key == VK_SCROLL;
}

// F1 down or up: help is a command of the window, so the key takes the normal path in every
// mode, as with the translation off.
bool IsHelpKey(const Msg& msg) {
    const bool keyMessage = msg.message == WM_KEYDOWN || msg.message == WM_KEYUP ||
                            msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSKEYUP;
    return keyMessage && msg.wParam == VK_F1;
}

// The keypad's operators, from multiply (106) to divide (111); 108 (separator) has none.
constexpr std::array<unsigned char, 6> kKeypadOperators = {'*', '+', 0, '-', '.', '/'};

// The built message keeps the key's target and lParam, so it carries the same scan code as the
// key.
Msg Character(const Msg& key, unsigned message, unsigned character) {
    return Msg{key.target, message, character, key.lParam};
}

// The US letter at the key's place ("A" to "Z"), or 0: Russian is typed by place, and the
// virtual-key codes of the letters differ between layouts (Y and Z swap on a German one).
// A key whose place is no letter (or unknown) counts by its code.
unsigned LetterAtPlace(const Msg& msg) {
    const unsigned atPlace = UsVirtualKey(LParamScanCode(msg.lParam));
    if (IsLetterKey(atPlace)) {
        return atPlace;
    }
    const auto key = static_cast<unsigned>(msg.wParam);
    return IsLetterKey(key) ? key : 0;
}

} // namespace

KeyboardTranslation::KeyboardTranslation(const KeyStateSource& keys, SystemKeyboard& layouts)
    : m_keys(keys), m_layouts(layouts) {}

// Kind 4 ignores the variant. Any kind other than 3 or 4 reads as US English or US International,
// chosen by the variant.
TranslationMode KeyboardTranslation::Mode() const {
    if (m_translateOn == 0) {
        return TranslationMode::Off;
    }
    switch (m_layoutKind) {
    case 3:
        return m_layoutVariant == 0 ? TranslationMode::RussianStandard
                                    : TranslationMode::RussianTypewriter;
    case 4:
        return TranslationMode::German;
    default:
        return m_layoutVariant == 0 ? TranslationMode::UsEnglish : TranslationMode::UsInternational;
    }
}

bool KeyboardTranslation::KeyHeld(unsigned virtualKey) const {
    // GetKeyState returns a negative value, with the high bit set, while the key is down.
    return m_keys.GetKeyState(virtualKey) < 0;
}

int KeyboardTranslation::ShiftLevel() const {
    // Bit 0 is the Caps Lock toggle. Example: Caps Lock on with Shift held gives level 0.
    const int caps = m_keys.GetKeyState(VK_CAPITAL) & 1;
    return caps ^ (KeyHeld(VK_SHIFT) ? 1 : 0);
}

// Mode messages arrive in the same stream as keys. Any other message leaves the mode unchanged,
// and UM_KBD_GERMAN keeps the previous variant.
void KeyboardTranslation::ApplyModeMessage(unsigned message) {
    switch (message) {
    case UM_KBD_OFF:
        m_translateOn = 0;
        break;
    case UM_KBD_US:
        m_translateOn = 1, m_layoutKind = 1, m_layoutVariant = 0;
        break;
    case UM_KBD_RUSSIAN:
        m_translateOn = 1, m_layoutKind = 3, m_layoutVariant = 0;
        break;
    case UM_KBD_RUSSIAN_TYPEWRITER:
        m_translateOn = 1, m_layoutKind = 3, m_layoutVariant = 1;
        break;
    case UM_KBD_GERMAN:
        m_translateOn = 1, m_layoutKind = 4;
        break;
    case UM_KBD_US_INTERNATIONAL:
        m_translateOn = 1, m_layoutKind = 1, m_layoutVariant = 1;
        break;
    default:
        break;
    }
}

// A translator is chosen only where the system would not already type the requested layout. US
// English is skipped under US or US International, Russian under the matching Russian variant, and
// German under German; US International always translates.
KeyboardTranslation::Translator KeyboardTranslation::EligibleTranslator() {
    if (m_translateOn == 0) {
        return Translator::None;
    }
    const SystemLayout active = m_layouts.ActiveLayoutKind();
    if (m_layoutKind == 1 && m_layoutVariant == 0 && active != SystemLayout::us &&
        active != SystemLayout::usInternational) {
        return Translator::UsEnglish;
    }
    if (m_layoutKind == 3 && !(m_layoutVariant == 0 && active == SystemLayout::russian) &&
        !(m_layoutVariant == 1 && active == SystemLayout::russianTypewriter)) {
        return Translator::Russian;
    }
    if (m_layoutKind == 1 && m_layoutVariant == 1) {
        return Translator::UsInternational;
    }
    if (m_layoutKind == 4 && active != SystemLayout::german) {
        return Translator::German;
    }
    return Translator::None;
}

bool KeyboardTranslation::Translating() {
    return EligibleTranslator() != Translator::None;
}

HookResult KeyboardTranslation::TranslateKeyMessage(const Msg& msg) {
    HookResult result;
    // This runs before the key check, so the mode message itself switches the mode.
    ApplyModeMessage(msg.message);
    // Only key messages concern the translators; the system is asked for its layout only then.
    if (m_translateOn == 0 || msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST ||
        IsHelpKey(msg)) {
        return result;
    }
    switch (EligibleTranslator()) {
    case Translator::UsEnglish:
        result.consumed = TranslateUsEnglish(msg, result.sent);
        break;
    case Translator::Russian:
        result.consumed = TranslateRussian(msg, result.sent);
        break;
    case Translator::UsInternational:
        result.consumed = TranslateUsInternational(msg, result.sent);
        break;
    case Translator::German:
        result.consumed = TranslateGerman(msg, result.sent);
        break;
    case Translator::None:
        break;
    }
    return result;
}

// True means the key needs no character built from the tables: either a character was pushed here
// or the key types none.
bool KeyboardTranslation::SendSpecialKey(const Msg& msg, std::vector<Msg>& sent) const {
    const unsigned key = static_cast<unsigned>(msg.wParam);
    if (key == VK_BACK || key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE) {
        // The virtual-key codes of these keys equal their control characters (8, 9, 13 and 27).
        sent.push_back(Character(msg, WM_CHAR, key));
        return true;
    }
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) {
        // Example: VK_NUMPAD7 gives '7', whatever layout is being translated.
        sent.push_back(Character(msg, WM_CHAR, '0' + (key - VK_NUMPAD0)));
        return true;
    }
    // The table is indexed by the offset from VK_MULTIPLY. The separator's 0 entry falls through
    // to the checks below.
    if (key >= VK_MULTIPLY && key <= VK_DIVIDE && kKeypadOperators[key - VK_MULTIPLY] != 0) {
        sent.push_back(Character(msg, WM_CHAR, kKeypadOperators[key - VK_MULTIPLY]));
        return true;
    }
    if (IsSilentKey(key)) {
        return true;
    }
    // The check requires Ctrl without Alt, because Ctrl plus Alt is how AltGr arrives. The codes
    // are the letters' positions in the alphabet (C 3, V 22, X 24).
    if ((key == 'C' || key == 'V' || key == 'X') && KeyHeld(VK_CONTROL) && !KeyHeld(VK_MENU)) {
        const unsigned code = key == 'C' ? 3 : key == 'V' ? 22 : 24;
        sent.push_back(Character(msg, WM_CHAR, code));
        return true;
    }
    // Any other Ctrl shortcut types no letter: the key-down already went to the window.
    return KeyHeld(VK_CONTROL) && !KeyHeld(VK_MENU);
}

// There are three outcomes: true consumes the message, false passes it on, and nullopt leaves a
// key-down, already re-sent into sent, for the caller to type.
std::optional<bool> KeyboardTranslation::TranslatorStart(const Msg& msg, std::vector<Msg>& sent) {
    if (msg.message == WM_CHAR || msg.message == WM_DEADCHAR) {
        // The system's own characters are swallowed because the translator sends its own.
        return true;
    }
    if (msg.message != WM_KEYDOWN) {
        return false;
    }
    sent.push_back(msg);
    if (SendSpecialKey(msg, sent)) {
        return true;
    }
    return std::nullopt;
}

bool KeyboardTranslation::TranslateUsEnglish(const Msg& msg, std::vector<Msg>& sent) {
    if (const std::optional<bool> done = TranslatorStart(msg, sent)) {
        return *done;
    }
    const unsigned key = static_cast<unsigned>(msg.wParam);
    const int level = ShiftLevel();
    unsigned character = key;
    if (IsLetterKey(key)) {
        // Letter virtual-key codes are the capitals, so adding 32 gives lower case: 'A' (65) at
        // level 0 types 'a' (97).
        character = level == 0 ? key + 32 : key;
    } else if (const int punct = PunctKeyIndex(LParamScanCode(msg.lParam)); punct >= 0) {
        character = kUsPunct.level[static_cast<unsigned>(level)][static_cast<unsigned>(punct)];
    }
    // Any other key types its own virtual-key code, for example VK_SPACE as a space.
    sent.push_back(Character(msg, WM_CHAR, character & 0xFF));
    return true;
}

bool KeyboardTranslation::TranslateRussian(const Msg& msg, std::vector<Msg>& sent) {
    if (const std::optional<bool> done = TranslatorStart(msg, sent)) {
        return *done;
    }
    const unsigned key = static_cast<unsigned>(msg.wParam);
    const auto level = static_cast<unsigned>(ShiftLevel());
    const bool typewriter = m_layoutVariant == 1;
    unsigned character = key;
    // Punctuation is checked first, by scan code, so the key's place decides rather than the
    // system's virtual-key code.
    if (const int punct = PunctKeyIndex(LParamScanCode(msg.lParam)); punct >= 0) {
        const PunctColumn& column = typewriter ? kRussianTypewriterPunct : kRussianStandardPunct;
        character = column.level[level][static_cast<unsigned>(punct)];
    } else if (const unsigned letter = LetterAtPlace(msg); letter != 0) {
        const LetterColumn& column =
            typewriter ? kRussianTypewriterLetters : kRussianStandardLetters;
        // Example: a key at the place of F reads index 5 of the row for the current level.
        character = column.level[level][letter - 'A'];
    }
    sent.push_back(Character(msg, WM_CHAR, character & 0xFF));
    return true;
}

bool KeyboardTranslation::TranslateUsInternational(const Msg& msg, std::vector<Msg>& sent) {
    return TranslateWithDeadKeys(msg, DeadKeyLayout::UsInternational, sent);
}

bool KeyboardTranslation::TranslateGerman(const Msg& msg, std::vector<Msg>& sent) {
    return TranslateWithDeadKeys(msg, DeadKeyLayout::German, sent);
}

// Returns -1 where AltGr gives the key no meaning. German keys have AltGr characters only at level
// 0.
int KeyboardTranslation::AltGrCharacter(const Msg& msg, DeadKeyLayout layout) const {
    const unsigned key = static_cast<unsigned>(msg.wParam);
    const auto level = static_cast<unsigned>(ShiftLevel());
    const int punct = PunctKeyIndex(LParamScanCode(msg.lParam));
    if (layout == DeadKeyLayout::UsInternational) {
        if (IsLetterKey(key)) {
            return kUsInternationalAltGrLetters.level[level][key - 'A'];
        }
        if (punct >= 0) {
            return kUsInternationalAltGrPunct.level[level][static_cast<unsigned>(punct)];
        }
        return -1;
    }
    if (level != 0) {
        return -1;
    }
    switch (key) {
    case 'Q':
        return '@';
    case 'E':
        return 128;
    case 'M':
        return 181;
    default:
        return punct >= 0 ? kGermanAltGrPunct[static_cast<unsigned>(punct)] : -1;
    }
}

// Letters come from the virtual-key code and punctuation from the scan code, as in
// TranslateUsEnglish.
unsigned char KeyboardTranslation::PlainCharacter(const Msg& msg, DeadKeyLayout layout) const {
    const unsigned key = static_cast<unsigned>(msg.wParam);
    const unsigned scan = LParamScanCode(msg.lParam);
    const auto level = static_cast<unsigned>(ShiftLevel());
    unsigned character = key;
    if (IsLetterKey(key)) {
        character = level == 0 ? key + 32 : key;
    } else if (const int punct = PunctKeyIndex(scan); punct >= 0) {
        const PunctColumn& column = layout == DeadKeyLayout::German ? kGermanPunct : kUsPunct;
        character = column.level[level][static_cast<unsigned>(punct)];
    }
    if (layout == DeadKeyLayout::German) {
        // Y and Z where a German keyboard has them.
        if (scan == 0x15) {
            character = level == 0 ? 'z' : 'Z';
        } else if (scan == 0x2C) {
            character = level == 0 ? 'y' : 'Y';
        }
    }
    return static_cast<unsigned char>(character & 0xFF);
}

bool KeyboardTranslation::TranslateWithDeadKeys(const Msg& msg, DeadKeyLayout layout,
                                                std::vector<Msg>& sent) {
    const unsigned key = static_cast<unsigned>(msg.wParam);
    // Releasing Alt ends AltGr, and the key-up itself still goes through.
    if ((msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) && key == VK_MENU) {
        m_altGr = 0;
        return false;
    }
    if (msg.message == WM_CHAR || msg.message == WM_DEADCHAR || msg.message == WM_SYSCHAR) {
        return true;
    }
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) {
        return false;
    }
    // ComposedCharacter is given this key through m_lastKey.
    m_lastKey = key;
    sent.push_back(msg);
    if (SendSpecialKey(msg, sent)) {
        return true;
    }
    // The Alt key-down only sets the AltGr state and types nothing.
    if (key == VK_MENU) {
        // Right Alt held, or neither held nor toggled.
        m_altGr = m_keys.GetKeyState(VK_RMENU) <= 0 ? 1 : 0;
        return true;
    }
    const bool shiftHeld = KeyHeld(VK_SHIFT);
    const int pending = m_deadKey;
    // A dead key counts only when no accent is pending. A second dead key instead resolves the
    // pending one.
    if (pending == kNoAccent) {
        if (const int accent = DeadKeyAccent(layout, LParamScanCode(msg.lParam), shiftHeld)) {
            m_deadKey = accent;
            // The pending accent is announced as a WM_DEADCHAR carrying the key's own code, and
            // nothing is typed yet.
            sent.push_back(Character(msg, WM_DEADCHAR, key));
            return true;
        }
    }
    unsigned char composed = 0;
    if (pending != kNoAccent) {
        // Any key after a dead key ends the accent. Without a composed form, the accent's own
        // character (when it has one) is typed first, and the key's own character follows.
        m_deadKey = kNoAccent;
        composed = ComposedCharacter(layout, pending, m_lastKey, ShiftLevel(), shiftHeld);
        if (composed == 0) {
            if (const unsigned char accent = AccentCharacter(layout, pending)) {
                sent.push_back(Character(msg, WM_CHAR, accent));
            }
        }
    }
    unsigned char character = composed;
    // Under AltGr, a table value of 0 types nothing, and -1 types nothing unless a composition was
    // found, which then stands. Any positive value replaces the composition.
    if (m_altGr == 1) {
        const int altGr = AltGrCharacter(msg, layout);
        if (altGr == 0 || (altGr < 0 && composed == 0)) {
            // A German Alt shortcut with no AltGr meaning is passed on as a WM_SYSCHAR carrying
            // the key's code.
            if (altGr < 0 && layout == DeadKeyLayout::German && msg.message == WM_SYSKEYDOWN) {
                sent.push_back(Character(msg, WM_SYSCHAR, key));
            }
            return true;
        }
        if (altGr > 0) {
            character = static_cast<unsigned char>(altGr);
        }
    } else if (composed == 0) {
        // This is plain typing, including a key that followed an accent it does not compose with.
        character = PlainCharacter(msg, layout);
    }
    // A space after a dead key adds nothing beyond what the accent step sent. If space has no
    // composed form, acute then space types only the accent's own character.
    if (pending != kNoAccent && key == VK_SPACE) {
        return true;
    }
    sent.push_back(Character(msg, WM_CHAR, character));
    return true;
}

} // namespace q415v
