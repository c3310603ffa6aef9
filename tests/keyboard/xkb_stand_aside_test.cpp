/*
 * Checks against a real X server started by XvfbServer, with groups us, ru and de, that Russian
 * mode stands aside while the system's Russian group (index 1) is active and translates again once
 * group 0 is back. Group changes are polled until seen, and the test is skipped when no server
 * runs.
 */
#include "keyboard/keyboard_translation.h"
#include "platform/xkb/xkb_keyboard.h"
#include "tests/support/xvfb_server.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace q415v::test {
namespace {

TEST(TranslationOnXvfb, StandsAsideWhileTheSystemsRussianGroupIsActive) {
    XvfbServer server;
    if (!server.IsRunning()) {
        GTEST_SKIP() << "no X server for this test: " << server.Problem();
    }
    ASSERT_TRUE(server.Run({"setxkbmap", "-display", server.Display(), "-layout", "us,ru,de"}));
    std::unique_ptr<XkbSystemKeyboard> keyboard = XkbSystemKeyboard::Open(server.Display().c_str());
    ASSERT_NE(keyboard, nullptr);
    KeyStateTracker keys;
    KeyboardTranslation translation(keys, *keyboard);
    translation.TranslateKeyMessage(Msg{nullptr, UM_KBD_RUSSIAN, 0, 0});
    const Msg q{nullptr, WM_KEYDOWN, 'Q', 0x10 << 16 | 1};

    ASSERT_TRUE(keyboard->ActivateLayout(1));
    // The switch may not show at once; one 5-second deadline covers both waits.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (keyboard->ActiveLayout() != 1 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(translation.TranslateKeyMessage(q).consumed);

    ASSERT_TRUE(keyboard->ActivateLayout(0));
    while (keyboard->ActiveLayout() != 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Back on group 0 the same key-down is consumed and a character sent in its place.
    const HookResult typed = translation.TranslateKeyMessage(q);
    EXPECT_TRUE(typed.consumed);
    ASSERT_EQ(typed.sent.size(), 2u);
    EXPECT_EQ(typed.sent[1].wParam, 0xE9u);
}

} // namespace
} // namespace q415v::test
