#pragma once

namespace q415v {

// The two sides of the device's keyboard: the Latin (German) letters and the Cyrillic ones.
// Typing admits the letters of the active side only. Defined this low because choosing the
// system's layout for a side is already a platform matter.
enum class KeyboardSide { latin, cyrillic };

constexpr KeyboardSide OtherSide(KeyboardSide side) {
    return side == KeyboardSide::latin ? KeyboardSide::cyrillic : KeyboardSide::latin;
}

// The side's place in per-side lists (0 Latin, 1 Cyrillic): the translation modes, the profile
// keys "layout1"/"layout2" and the switch button's images.
constexpr int SideIndex(KeyboardSide side) {
    return side == KeyboardSide::latin ? 0 : 1;
}

// What knows the active side: the main window. The device-text fields ask it at each
// character.
class KeyboardSideSource {
public:
    virtual ~KeyboardSideSource() = default;
    virtual KeyboardSide CurrentKeyboardSide() const = 0;
};

} // namespace q415v
