#pragma once

#include <array>
#include <cstdint>

namespace q415v {

// What the keyboard rules ask about a key: negative while it is held, bit 0 set while it is
// toggled on (Caps Lock on; every key flips its toggle bit at each press).
class KeyStateSource {
public:
    virtual ~KeyStateSource() = default;
    virtual std::int16_t GetKeyState(unsigned virtualKey) const = 0;
};

// Key states kept from the key events the program sees.
class KeyStateTracker : public KeyStateSource {
public:
    // A press; an auto-repeated press keeps the toggle bit.
    void KeyDown(unsigned virtualKey, bool autoRepeat = false);
    void KeyUp(unsigned virtualKey);
    // Sets whether a key is held without flipping its toggle (modifiers the window system
    // reports with each event).
    void SetHeld(unsigned virtualKey, bool held);
    // The window system's word on a toggle (Caps Lock), where it can say it.
    void SetToggled(unsigned virtualKey, bool on);
    // Every key up: the window lost the keyboard, so no key release will be seen.
    void ReleaseAll();

    std::int16_t GetKeyState(unsigned virtualKey) const override;

private:
    static constexpr unsigned kKeys = 256;
    std::array<bool, kKeys> m_held{};
    std::array<bool, kKeys> m_toggled{};
};

} // namespace q415v
