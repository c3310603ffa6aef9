#pragma once

namespace q415v {

// The accents a dead key leaves pending.
enum Accent { kNoAccent = 0, kGrave = 1, kAcute = 2, kCircumflex = 3, kTilde = 4, kDiaeresis = 5 };

// The two emulations with dead keys.
enum class DeadKeyLayout { UsInternational, German };

// The accent of a dead key (found by scan code), or kNoAccent when the key is no dead key.
int DeadKeyAccent(DeadKeyLayout layout, unsigned scanCode, bool shiftHeld);

// The accent's own character, typed when no letter takes it (0 when it has none).
unsigned char AccentCharacter(DeadKeyLayout layout, int accent);

// The letter an accent makes with a key (virtual-key code), or 0 when the pair has no composed
// form. Vowels take their case from the Shift level; the other letters from Shift alone.
unsigned char ComposedCharacter(DeadKeyLayout layout, int accent, unsigned virtualKey,
                                int shiftLevel, bool shiftHeld);

} // namespace q415v
