/*
 * Maps dead keys to accents and composes an accent with the next key into one Latin-1 character.
 * DeadKeyAccent turns a layout, scan code and Shift state into an accent number. That number feeds
 * AccentCharacter, which gives the accent alone, and ComposedCharacter. ComposedCharacter builds
 * vowels by arithmetic on an upper-case grave base and looks up other letters in a table.
 */
#include "keyboard/dead_keys.h"

#include <array>

namespace q415v {
namespace {

struct DeadKey {
    DeadKeyLayout layout;
    unsigned scanCode;
    int shiftUp;
    int shiftHeld;
};

// Each entry gives the accent a key makes without and with Shift; kNoAccent means the key is not
// dead at that Shift state.
constexpr std::array<DeadKey, 5> kDeadKeys = {{
    {DeadKeyLayout::UsInternational, 0x28, kAcute, kDiaeresis},
    {DeadKeyLayout::UsInternational, 0x29, kGrave, kTilde},
    {DeadKeyLayout::UsInternational, 0x07, kNoAccent, kCircumflex},
    {DeadKeyLayout::German, 0x29, kCircumflex, kNoAccent},
    {DeadKeyLayout::German, 0x0D, kAcute, kGrave},
}};

// By accent 1 to 5.
constexpr std::array<unsigned char, 6> kUsInternationalAccents = {0, '`', '\'', '^', '~', '"'};
constexpr std::array<unsigned char, 6> kGermanAccents = {0, 145, 146, '^', 0, 0};

// Other letters with an accent, upper case chosen by Shift alone.
struct ComposedLetter {
    DeadKeyLayout layout;
    int accent;
    unsigned virtualKey;
    unsigned char lower;
    unsigned char upper;
};

constexpr std::array<ComposedLetter, 4> kComposedLetters = {{
    {DeadKeyLayout::UsInternational, kAcute, 'C', 231, 199},
    {DeadKeyLayout::UsInternational, kAcute, 'Y', 253, 221},
    {DeadKeyLayout::UsInternational, kTilde, 'N', 241, 209},
    // The key that carries Y on a German keyboard.
    {DeadKeyLayout::German, kAcute, 'Z', 253, 221},
}};

// The upper-case grave form of a vowel (À, È, Ì, Ò, Ù), or 0 for other keys.
unsigned char VowelBase(unsigned virtualKey) {
    switch (virtualKey) {
    case 'A':
        return 192;
    case 'E':
        return 200;
    case 'I':
        return 204;
    case 'O':
        return 210;
    case 'U':
        return 217;
    default:
        return 0;
    }
}

// The distance of the lower-case accented vowel from its base, or 0 when there is none.
int VowelOffset(DeadKeyLayout layout, int accent, unsigned virtualKey) {
    const bool aOrO = virtualKey == 'A' || virtualKey == 'O';
    switch (accent) {
    case kGrave:
        return 32;
    case kAcute:
        return 33;
    case kCircumflex:
        return 34;
    case kTilde:
        // Only ã (192+35=227) and õ (210+35=245) exist; other vowels yield 0.
        return layout == DeadKeyLayout::UsInternational && aOrO ? 35 : 0;
    case kDiaeresis:
        if (layout != DeadKeyLayout::UsInternational) {
            return 0;
        }
        // A and O take 36 because 35 is their tilde form: ä is 192+36=228, while ë is 200+35=235.
        return aOrO ? 36 : 35;
    default:
        return 0;
    }
}

} // namespace

int DeadKeyAccent(DeadKeyLayout layout, unsigned scanCode, bool shiftHeld) {
    for (const DeadKey& key : kDeadKeys) {
        // The first matching entry wins; a key not listed gives kNoAccent.
        if (key.layout == layout && key.scanCode == scanCode) {
            return shiftHeld ? key.shiftHeld : key.shiftUp;
        }
    }
    return kNoAccent;
}

unsigned char AccentCharacter(DeadKeyLayout layout, int accent) {
    // Out-of-range accents give 0 instead of indexing past the six-entry tables.
    if (accent < 0 || accent > kDiaeresis) {
        return 0;
    }
    const auto& accents =
        layout == DeadKeyLayout::German ? kGermanAccents : kUsInternationalAccents;
    return accents[static_cast<unsigned>(accent)];
}

unsigned char ComposedCharacter(DeadKeyLayout layout, int accent, unsigned virtualKey,
                                int shiftLevel, bool shiftHeld) {
    if (const unsigned char base = VowelBase(virtualKey)) {
        const int offset = VowelOffset(layout, accent, virtualKey);
        // A vowel without this accent returns 0 here and never reaches the letter table.
        if (offset == 0) {
            return 0;
        }
        // Shift level 1 picks upper case, e.g. acute A is 192+33-32=193, lower case 225; other
        // letters follow shiftHeld instead.
        return static_cast<unsigned char>(base + offset - (shiftLevel == 1 ? 32 : 0));
    }
    for (const ComposedLetter& letter : kComposedLetters) {
        if (letter.layout == layout && letter.accent == accent && letter.virtualKey == virtualKey) {
            return shiftHeld ? letter.upper : letter.lower;
        }
    }
    return 0;
}

} // namespace q415v
