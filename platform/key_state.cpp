/*
 * Keeps a held bit and a toggle bit for each of 256 virtual keys, set by key events. GetKeyState
 * packs them into one value: 0x8000 while held, 1 while toggled. Codes from 256 up are ignored and
 * read as 0.
 */
#include "platform/key_state.h"

namespace q415v {

void KeyStateTracker::KeyDown(unsigned virtualKey, bool autoRepeat) {
    if (virtualKey >= kKeys) {
        return;
    }
    // The toggle flips only on a fresh press, not on a repeat or a second KeyDown without a KeyUp.
    if (!autoRepeat && !m_held[virtualKey]) {
        m_toggled[virtualKey] = !m_toggled[virtualKey];
    }
    m_held[virtualKey] = true;
}

void KeyStateTracker::KeyUp(unsigned virtualKey) {
    if (virtualKey < kKeys) {
        m_held[virtualKey] = false;
    }
}

void KeyStateTracker::SetHeld(unsigned virtualKey, bool held) {
    if (virtualKey < kKeys) {
        m_held[virtualKey] = held;
    }
}

void KeyStateTracker::SetToggled(unsigned virtualKey, bool on) {
    if (virtualKey < kKeys) {
        m_toggled[virtualKey] = on;
    }
}

void KeyStateTracker::ReleaseAll() {
    m_held.fill(false);
}

std::int16_t KeyStateTracker::GetKeyState(unsigned virtualKey) const {
    if (virtualKey >= kKeys) {
        return 0;
    }
    std::int16_t state = m_toggled[virtualKey] ? 1 : 0;
    if (m_held[virtualKey]) {
        // Setting bit 15 makes the int16 negative; a held key that is toggled on gives 0x8001.
        state = static_cast<std::int16_t>(state | static_cast<std::int16_t>(0x8000));
    }
    return state;
}

} // namespace q415v
