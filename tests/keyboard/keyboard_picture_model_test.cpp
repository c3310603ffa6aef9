/*
 * Tests KeyboardPictureModel, a model of an on-screen keyboard picture that needs no window. It
 * maps pixels to keys and turns left-button presses and releases into keystrokes or messages for
 * the focused window. It latches Shift, Caps Lock and a variant key, rolls between keyboard and
 * logo on a timer, and packs what it shows into one saved integer. Set-up follows the order the
 * tests use: SetLayouts, then LoadLogo and RestoreState when needed, then ShowLayout. The helpers
 * show a layout, click a key at its centre, and collect the WM_CHAR codes that a sequence of
 * clicks sends.
 */
#include "keyboard/keyboard_picture_model.h"
#include "platform/message.h"
#include "translation_harness.h"

#include <gtest/gtest.h>

namespace q415v::test {
namespace {

struct HitCase {
    const char* name;
    int x;
    int y;
    std::optional<KeyPos> key;
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class PictureHit : public testing::TestWithParam<HitCase> {};

TEST_P(PictureHit, FindsTheKeyByItsLeftEdge) {
    // PictureHitTest works in picture coordinates, 0 to 239 across and 0 to 79 down; a point
    // outside gives no key.
    EXPECT_EQ(PictureHitTest(GetParam().x, GetParam().y), GetParam().key);
}

// The expected KeyPos values are row then column, as kQ {1, 1} below shows. A key's left edge
// pixel belongs to the key on its left (x 20 is key 0, x 21 is key 1). Enter answers for row 2
// column 12 above and row 3 column 11 below.
const HitCase kHitCases[] = {
    {"XZeroIsTheFirstKey", 0, 0, KeyPos{0, 0}},
    {"XOneIsTheFirstKey", 1, 20, KeyPos{1, 0}},
    {"LeftEdgeItselfIsTheKeyToItsLeft", 20, 8, KeyPos{0, 0}},
    {"JustRightOfTheLeftEdge", 21, 8, KeyPos{0, 1}},
    {"EnterUpperPart", 229, 40, KeyPos{2, 12}},
    {"EnterLowerPart", 215, 56, KeyPos{3, 11}},
    {"SpaceBar", 120, 72, KeyPos{4, 4}},
    {"LastPixel", 239, 79, KeyPos{4, 8}},
    {"LeftOfThePicture", -1, 8, std::nullopt},
    {"RightOfThePicture", 240, 8, std::nullopt},
    {"BelowThePicture", 10, 80, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Picture, PictureHit, testing::ValuesIn(kHitCases),
                         [](const testing::TestParamInfo<HitCase>& info) {
                             return std::string(info.param.name);
                         });

// A keyboard shown at once (no logo), on the layout given.
KeyboardPictureModel ShownKeyboard(int layout, bool plain = true) {
    // The shown layout is drawn straight away, with no roll to animate.
    KeyboardPictureModel model;
    model.SetLayouts(kLatinLayout, kCyrillicLayout);
    model.ShowLayout(layout, plain);
    return model;
}

// Clicks a key in its middle; returns the actions of the press and the release.
std::vector<PictureKeyAction> Click(KeyboardPictureModel& model, KeyPos key) {
    // The key is pressed at the centre of its rect, so the press never falls on an edge pixel that
    // belongs to a neighbour.
    const PictureRect r = model.KeyRect(key);
    std::vector<PictureKeyAction> actions =
        model.OnLeftButtonDown(r.x + r.width / 2, r.y + r.height / 2).actions;
    // The release also produces actions, such as WM_CHAR or the key-up, so both lists are joined
    // in order.
    const std::vector<PictureKeyAction> up = model.OnLeftButtonUp().actions;
    actions.insert(actions.end(), up.begin(), up.end());
    return actions;
}

// The characters the clicks send to the focused window.
std::string Typed(KeyboardPictureModel& model, const std::vector<KeyPos>& keys) {
    std::string typed;
    for (const KeyPos& key : keys) {
        for (const PictureKeyAction& a : Click(model, key)) {
            // Only WM_CHAR carries a typed character; key-down and key-up actions are skipped.
            if (a.message == WM_CHAR) {
                typed.push_back(static_cast<char>(a.code));
            }
        }
    }
    return typed;
}

// Key positions as row and column, used by the tests that follow.
constexpr KeyPos kQ{1, 1};
constexpr KeyPos kT{1, 5};
constexpr KeyPos kBackspace{0, 13};

TEST(KeyboardPictureModel, ShiftLatchesForOneKey) {
    KeyboardPictureModel model = ShownKeyboard(kCyrillicLayout);
    // Shift applies to the next key only: the first Q is upper case, the second lower, and the
    // latch is cleared afterwards.
    EXPECT_EQ(Typed(model, {kShiftKey, kQ, kQ}), Ansi(u8"Йй"));
    EXPECT_FALSE(model.ShiftLatched());
}

TEST(KeyboardPictureModel, CapsLockLatchesUntilClickedAgainAndShiftInvertsIt) {
    KeyboardPictureModel model = ShownKeyboard(kCyrillicLayout);
    EXPECT_EQ(Typed(model, {kCapsKey, kQ, kQ}), Ansi(u8"ЙЙ"));
    // With Caps Lock on, a latched Shift inverts it and gives lower case.
    EXPECT_EQ(Typed(model, {kShiftKey, kQ}), Ansi(u8"й"));
    // A second Caps Lock click turns it off, so Q stays lower case.
    EXPECT_EQ(Typed(model, {kCapsKey, kQ}), Ansi(u8"й"));
}

TEST(KeyboardPictureModel, VariantKeyStaysUntilClickedAgainOrReset) {
    KeyboardPictureModel model = ShownKeyboard(kLatinLayout);
    // The variant key stays on for every key until it is clicked again, so both T clicks give ä,
    // and the picture switches to bitmap 137.
    EXPECT_EQ(Typed(model, {kVariantKey, kT, kT}), Ansi(u8"ää"));
    EXPECT_EQ(model.KeyboardBitmapId(), 137);
    EXPECT_EQ(Typed(model, {kVariantKey, kT}), "t");
    // The variant key is turned on again here so the test can show that ShowLayout resets it.
    Typed(model, {kVariantKey});
    model.ShowLayout(kLatinLayout, true);
    EXPECT_EQ(Typed(model, {kT}), "t");
}

TEST(KeyboardPictureModel, EditingKeysAreRealKeystrokesAndShiftBackspaceDeletes) {
    KeyboardPictureModel model = ShownKeyboard(kLatinLayout);
    // Backspace goes out as a real keystroke pair with no WM_CHAR.
    EXPECT_EQ(Click(model, kBackspace),
              (std::vector<PictureKeyAction>{{PictureKeyAction::Keystroke, WM_KEYDOWN, VK_BACK},
                                             {PictureKeyAction::Keystroke, WM_KEYUP, VK_BACK}}));
    // With Shift latched, Backspace becomes Delete and uses up the latch.
    Click(model, kShiftKey);
    EXPECT_EQ(Click(model, kBackspace),
              (std::vector<PictureKeyAction>{{PictureKeyAction::Keystroke, WM_KEYDOWN, VK_DELETE},
                                             {PictureKeyAction::Keystroke, WM_KEYUP, VK_DELETE}}));
    EXPECT_FALSE(model.ShiftLatched());
}

TEST(KeyboardPictureModel, OtherKeysGoToTheFocusWithTheirCharacterOnRelease) {
    KeyboardPictureModel model = ShownKeyboard(kLatinLayout);
    // A character key goes to the focus as key-down, key-up, then WM_CHAR on release.
    EXPECT_EQ(Click(model, kSpaceBar),
              (std::vector<PictureKeyAction>{{PictureKeyAction::SendToFocus, WM_KEYDOWN, VK_SPACE},
                                             {PictureKeyAction::SendToFocus, WM_KEYUP, VK_SPACE},
                                             {PictureKeyAction::SendToFocus, WM_CHAR, ' '}}));
    // Row 4 column 6 is an arrow key, which sends only key-down and key-up.
    EXPECT_EQ(Click(model, KeyPos{4, 6}),
              (std::vector<PictureKeyAction>{{PictureKeyAction::SendToFocus, WM_KEYDOWN, VK_UP},
                                             {PictureKeyAction::SendToFocus, WM_KEYUP, VK_UP}}));
}

TEST(KeyboardPictureModel, HeldKeyShowsInvertedAndEnterInvertsBothParts) {
    KeyboardPictureModel model = ShownKeyboard(kLatinLayout);
    // The window is 300 by 100 around the 240 by 80 picture.
    model.OnSize(300, 100);
    const PictureRect upper = model.KeyRect(kEnterUpper);
    // Enter's upper part sits at picture x 228, shifted right by 30, which is half of the 60 spare
    // pixels of width; y is shifted the same way.
    EXPECT_EQ(upper, (PictureRect{228 + 30, 50 - 39 + 32, 11, 16}));
    model.OnLeftButtonDown(upper.x + 2, upper.y + 2);
    // Pressing either Enter part inverts both of its rects.
    EXPECT_EQ(model.FeedbackRects(), (std::vector<PictureRect>{upper, model.KeyRect(kEnterLower)}));
    model.OnLeftButtonUp();
    EXPECT_TRUE(model.FeedbackRects().empty());
    model.OnLeftButtonDown(model.KeyRect(kCapsKey).x + 2, model.KeyRect(kCapsKey).y + 2);
    // A press on Caps Lock inverts nothing while it is held.
    EXPECT_TRUE(model.FeedbackRects().empty());
    // Beside the picture: no key, and the release does nothing.
    model.OnLeftButtonUp();
    // A press beside the picture is not captured (capture -1) and leaves no pressed key (row -1).
    EXPECT_EQ(model.OnLeftButtonDown(10, 10).capture, -1);
    EXPECT_EQ(model.PressedKey().row, -1);
    EXPECT_TRUE(model.OnLeftButtonUp().actions.empty());
}

TEST(KeyboardPictureModel, LogoClickOpensTheSiteAndTypesNothing) {
    KeyboardPictureModel model = ShownKeyboard(kLatinLayout);
    model.LoadLogo(201, 70);
    const PictureUpdate update = model.OnLeftButtonDown(120, 40);
    EXPECT_TRUE(update.openWebSite);
    EXPECT_TRUE(update.actions.empty());
    EXPECT_TRUE(model.OnLeftButtonUp().actions.empty());
}

TEST(KeyboardPictureModel, RollRunsOnTheTimerCatchesUpAndAClickFinishesIt) {
    KeyboardPictureModel model = ShownKeyboard(kLatinLayout);
    model.LoadLogo(201, 70);
    // ToggleLogo(true) starts a roll that the caller drives with OnTimer until one of those calls
    // asks for the timer to be stopped.
    EXPECT_TRUE(model.ToggleLogo(true).startTimer);
    EXPECT_EQ(model.DisplayState(), KeyboardPictureModel::kRollingToKeyboard);
    model.OnTimer(0);
    // After OnTimer(0) the offset is 65. After OnTimer(2) it is 20, so the larger argument moves
    // the picture further. OnTimer(1) then finishes the roll.
    EXPECT_EQ(model.RollOffset(), 65);
    model.OnTimer(2);
    EXPECT_EQ(model.RollOffset(), 20);
    EXPECT_TRUE(model.OnTimer(1).stopTimer);
    EXPECT_EQ(model.DisplayState(), KeyboardPictureModel::kKeyboard);
    // Towards the logo; a left click completes it at once.
    model.ToggleLogo(true);
    EXPECT_EQ(model.DisplayState(), KeyboardPictureModel::kRollingToLogo);
    // A left click during a roll completes it at once, stops the timer and sets the offset to 0.
    EXPECT_TRUE(model.OnLeftButtonDown(120, 40).stopTimer);
    EXPECT_EQ(model.DisplayState(), KeyboardPictureModel::kLogo);
    EXPECT_EQ(model.RollOffset(), 0);
    // Without a timer the change happens at once.
    EXPECT_TRUE(model.ToggleLogo(false).stopTimer);
    EXPECT_EQ(model.DisplayState(), KeyboardPictureModel::kKeyboard);
}

TEST(KeyboardPictureModel, WithoutLogoToggleKeepsTheKeyboard) {
    KeyboardPictureModel model = ShownKeyboard(kLatinLayout);
    model.ToggleLogo(true);
    // With no logo loaded, toggling leaves the keyboard in place.
    EXPECT_EQ(model.DisplayState(), KeyboardPictureModel::kKeyboard);
}

struct StateCase {
    const char* name;
    int layout;
    bool plain;
    bool logo;
    // The value SavedState is expected to return.
    int saved;
};

void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.name;
}

class PictureState : public testing::TestWithParam<StateCase> {};

TEST_P(PictureState, SavesAndRestores) {
    const StateCase& c = GetParam();
    KeyboardPictureModel model;
    model.SetLayouts(kLatinLayout, kCyrillicLayout);
    model.LoadLogo(201, 70);
    // Each case starts from Latin plain, restored from 41, and then shows its own layout over it.
    model.RestoreState(41);
    model.ShowLayout(c.layout, c.plain);
    if (c.logo) {
        model.ToggleLogo(false);
    }
    EXPECT_EQ(model.SavedState(), c.saved);

    KeyboardPictureModel restored;
    restored.SetLayouts(kLatinLayout, kCyrillicLayout);
    restored.LoadLogo(201, 70);
    // A fresh model with the same layouts and logo restores the value unchanged and has no roll in
    // progress.
    restored.RestoreState(c.saved);
    EXPECT_EQ(restored.SavedState(), c.saved);
    EXPECT_EQ(restored.RollOffset(), 0);
}

// In these cases the tens digit follows the layout (4 Latin, 3 Cyrillic) and the units digit is 1
// for plain and 0 otherwise. The logo saves as 0.
const StateCase kStateCases[] = {
    {"LatinPlain", kLatinLayout, true, false, 41},
    {"LatinAccented", kLatinLayout, false, false, 40},
    {"CyrillicStandard", kCyrillicLayout, true, false, 31},
    {"CyrillicTypewriter", kCyrillicLayout, false, false, 30},
    {"Logo", kCyrillicLayout, false, true, 0},
};

INSTANTIATE_TEST_SUITE_P(Picture, PictureState, testing::ValuesIn(kStateCases),
                         [](const testing::TestParamInfo<StateCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(KeyboardPictureModel, ShowLayoutRefusesAnUnknownLayout) {
    KeyboardPictureModel model = ShownKeyboard(kCyrillicLayout, false);
    // An unknown layout is refused, and the shown layout and bitmap 133 stay as they were.
    EXPECT_FALSE(model.ShowLayout(7, true));
    EXPECT_EQ(model.ShownLayout(), kCyrillicLayout);
    EXPECT_EQ(model.KeyboardBitmapId(), 133);
}

} // namespace
} // namespace q415v::test
