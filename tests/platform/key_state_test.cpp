/*
 * Exercises the key-state tracker's held and toggle bits, the choice of a system layout for a
 * keyboard side, and the pressed-key view that lays one key's own group and Caps Lock over the
 * system's. InProcessKeyboard stands in for the system, and SetLayouts takes the layout list and
 * the index made active.
 */
#include "platform/key_state.h"
#include "platform/message.h"
#include "platform/pressed_keyboard.h"
#include "platform/system_keyboard.h"

#include <gtest/gtest.h>

namespace q415v::test {
namespace {

TEST(KeyStateTracker, HeldIsNegativeAndEachPressFlipsTheToggle) {
    KeyStateTracker keys;
    EXPECT_EQ(keys.GetKeyState(VK_CAPITAL), 0);
    keys.KeyDown(VK_CAPITAL);
    // The first press both holds the key, making the state negative, and sets the toggle in bit 0.
    EXPECT_LT(keys.GetKeyState(VK_CAPITAL), 0);
    EXPECT_EQ(keys.GetKeyState(VK_CAPITAL) & 1, 1);
    // Auto-repeat keeps the toggle.
    keys.KeyDown(VK_CAPITAL, true);
    // The repeated press did not flip the toggle, so after release only bit 0 remains and the
    // state is exactly 1.
    keys.KeyUp(VK_CAPITAL);
    EXPECT_EQ(keys.GetKeyState(VK_CAPITAL), 1);
    keys.KeyDown(VK_CAPITAL);
    keys.KeyUp(VK_CAPITAL);
    EXPECT_EQ(keys.GetKeyState(VK_CAPITAL), 0);
}

TEST(KeyStateTracker, ReleaseAllLeavesNoModifierHeldButKeepsToggles) {
    KeyStateTracker keys;
    keys.KeyDown(VK_SHIFT);
    keys.KeyDown(VK_CAPITAL);
    keys.ReleaseAll();
    EXPECT_EQ(keys.GetKeyState(VK_SHIFT) < 0, false);
    EXPECT_EQ(keys.GetKeyState(VK_CAPITAL), 1);
    // A code above 255 reads 0 rather than failing.
    EXPECT_EQ(keys.GetKeyState(0x1000), 0);
}

TEST(ActivateSystemLayout, PicksTheFirstLayoutOfTheSidesLanguages) {
    InProcessKeyboard keyboard;
    // German listed before Russian, no US layout.
    keyboard.SetLayouts({SystemLayout::german, SystemLayout::russian}, 1);
    // German counts for the Cyrillic side and is listed first, so it wins over the active Russian
    // layout.
    EXPECT_TRUE(ActivateSystemLayout(keyboard, KeyboardSide::cyrillic));
    EXPECT_EQ(keyboard.ActiveLayoutKind(), SystemLayout::german);
    keyboard.ActivateLayout(1);
    // No listed layout is Latin, so the call fails and the active layout stays.
    EXPECT_FALSE(ActivateSystemLayout(keyboard, KeyboardSide::latin));
    EXPECT_EQ(keyboard.ActiveLayoutKind(), SystemLayout::russian);
    keyboard.SetLayouts({SystemLayout::russian, SystemLayout::usInternational}, 0);
    EXPECT_TRUE(ActivateSystemLayout(keyboard, KeyboardSide::latin));
    EXPECT_EQ(keyboard.ActiveLayout(), 1);
    EXPECT_FALSE(keyboard.ActivateLayout(2));
}

// A system that refuses to activate its first layout.
class RefusingKeyboard : public InProcessKeyboard {
public:
    // Refusing index 0 shows that the search moves on to the side's next layout instead of giving
    // up.
    bool ActivateLayout(int index) override {
        return index != 0 && InProcessKeyboard::ActivateLayout(index);
    }
};

TEST(ActivateSystemLayout, PassesOverALayoutTheSystemRefuses) {
    RefusingKeyboard keyboard;
    keyboard.SetLayouts({SystemLayout::german, SystemLayout::us, SystemLayout::russian}, 1);
    // German is refused and US is not Cyrillic, so Russian at index 2 is taken.
    EXPECT_TRUE(ActivateSystemLayout(keyboard, KeyboardSide::cyrillic));
    EXPECT_EQ(keyboard.ActiveLayoutKind(), SystemLayout::russian);
    keyboard.SetLayouts({SystemLayout::us, SystemLayout::russian}, 1);
    EXPECT_FALSE(ActivateSystemLayout(keyboard, KeyboardSide::latin));
    EXPECT_EQ(keyboard.ActiveLayoutKind(), SystemLayout::russian);
}

// While a key is handled its own group counts; afterwards the system's again.
TEST(PressedKeyboard, TheKeysStateWinsWhileItIsHandled) {
    InProcessKeyboard system;
    system.SetLayouts({SystemLayout::us, SystemLayout::russian, SystemLayout::german}, 2);
    PressedKeyboard keyboard(system);
    EXPECT_EQ(keyboard.ActiveLayoutKind(), SystemLayout::german);
    EXPECT_EQ(keyboard.CapsLockOn(), std::nullopt);
    // Index 1 is Russian in this list, and the key's own Caps Lock state is on.
    keyboard.SetPressed(PressedState{1, true});
    EXPECT_EQ(keyboard.ActiveLayoutKind(), SystemLayout::russian);
    EXPECT_EQ(keyboard.CapsLockOn(), std::optional<bool>(true));
    EXPECT_TRUE(keyboard.ActivateLayout(0));
    EXPECT_EQ(system.ActiveLayout(), 0);
    keyboard.SetPressed(std::nullopt);
    // Clearing the pressed state shows the system's layout again, now index 0.
    EXPECT_EQ(keyboard.ActiveLayoutKind(), SystemLayout::us);
}

} // namespace
} // namespace q415v::test
