/*
 * Tests ButtonBarModel, the state machine behind the button bar, with no widgets. Play feeds it
 * moves, presses, releases and disables as the widget would and collects the messages it sends.
 * The parameterised cases check that only a press and release on the same enabled button sends
 * that button's message, and that mouse capture follows the pointer. Further tests check icon
 * state, press offset, which buttons are repainted, and range checks.
 */
#include "controls/button_bar_model.h"
#include "platform/message.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace q415v {
namespace {

// The main window's layout: five 33-pixel buttons, left edges 34 pixels apart.
ButtonBarModel MainBar() {
    ButtonBarModel bar;
    const unsigned messages[] = {UM_SWITCH_SIDE, UM_TOGGLE_PICTURE, WM_HELP, UM_SHOW_ABOUT,
                                 WM_CLOSE};
    for (int i = 0; i < 5; ++i) {
        // The side button is added with 2 as its last argument and the others with 1; the
        // SetButtonImage cases below accept image 1 only on button 0.
        bar.AddButton({34 * i, 0, 34 * i + 33, 33}, messages[i], i == 0 ? 2 : 1);
    }
    return bar;
}

enum class Act { Move, Down, Up, Disable };

struct Step {
    Act act;
    int x = 0;
    int y = 0;
};

// One scenario: its steps, the messages it must send in order, and whether the bar still holds the
// mouse capture at the end.
struct BarCase {
    std::string name;
    std::vector<Step> steps;
    std::vector<unsigned> sent;
    bool captureAtEnd = false;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const BarCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs the steps as the widget does: a release sends the messages, then moves to its point.
struct BarRun {
    std::vector<unsigned> sent;
    bool capture = false;
};

// The capture result is taken from the last step that reports one; Disable steps leave it as it
// was.
BarRun Play(ButtonBarModel& bar, const std::vector<Step>& steps) {
    BarRun run;
    for (const Step& step : steps) {
        const ControlPoint p{step.x, step.y};
        switch (step.act) {
        case Act::Move:
            run.capture = bar.OnMouseMove(p).capture;
            break;
        case Act::Down:
            run.capture = bar.OnLeftButtonDown(p).capture;
            break;
        // A release is followed by a move to the same point, as the widget does, so capture
        // afterwards depends on whether the pointer is still over a button.
        case Act::Up: {
            const BarUpdate up = bar.OnLeftButtonUp();
            run.sent.insert(run.sent.end(), up.messages.begin(), up.messages.end());
            run.capture = bar.OnMouseMove(p).capture;
            break;
        }
        case Act::Disable:
            // For Disable the step's x field holds the button index, not a coordinate.
            bar.SetButtonDisabled(step.x, true);
            break;
        }
    }
    return run;
}

class ButtonBarSequence : public ::testing::TestWithParam<BarCase> {};

TEST_P(ButtonBarSequence, SendsOnlyCompletedClicks) {
    ButtonBarModel bar = MainBar();
    // Button 2 (WM_HELP, x 68 to 101) is disabled in every case, so the DisabledButtonSendsNothing
    // case needs no Disable step.
    bar.SetButtonDisabled(2, true);
    const BarRun run = Play(bar, GetParam().steps);
    EXPECT_EQ(run.sent, GetParam().sent);
    EXPECT_EQ(run.capture, GetParam().captureAtEnd);
}

// x = 110 lies in button 3 (x 102 to 134), the About button; y = 60 is below the 33-pixel bar.
const Step kOnAbout{Act::Move, 110, 10};
const Step kOffBar{Act::Move, 110, 60};

// x = 140 is in button 4 (WM_CLOSE), x = 40 in button 1 and x = 33 in the gap just past button 0,
// whose right edge of 33 is not part of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonBarSequence,
    ::testing::Values(
        BarCase{"ClickSends",
                {kOnAbout, {Act::Down, 110, 10}, {Act::Up, 110, 10}},
                {UM_SHOW_ABOUT},
                true},
        BarCase{"ClickWithoutMoveFirstSends",
                {{Act::Down, 140, 5}, {Act::Up, 140, 5}},
                {WM_CLOSE},
                true},
        BarCase{"ClickThenLeaveReleasesCapture",
                {{Act::Move, 40, 5}, {Act::Down, 40, 5}, {Act::Up, 40, 5}, kOffBar},
                {UM_TOGGLE_PICTURE},
                false},
        BarCase{"DragOffBeforeReleaseSendsNothing",
                {kOnAbout, {Act::Down, 110, 10}, kOffBar, {Act::Up, 110, 60}},
                {},
                false},
        BarCase{"DragBackOnDoesNotRepress",
                {kOnAbout, {Act::Down, 110, 10}, kOffBar, kOnAbout, {Act::Up, 110, 10}},
                {},
                true},
        BarCase{"DragToAnotherButtonSendsNothing",
                {kOnAbout, {Act::Down, 110, 10}, {Act::Move, 140, 10}, {Act::Up, 140, 10}},
                {},
                true},
        BarCase{"DisabledButtonSendsNothing",
                {{Act::Move, 70, 10}, {Act::Down, 70, 10}, {Act::Up, 70, 10}},
                {},
                false},
        BarCase{"DisabledWhileHeldSendsNothing",
                {kOnAbout, {Act::Down, 110, 10}, {Act::Disable, 3}, {Act::Up, 110, 10}},
                {},
                false},
        BarCase{"GapBetweenButtonsIsNoButton",
                {{Act::Move, 33, 10}, {Act::Down, 33, 10}, {Act::Up, 33, 10}},
                {},
                false},
        BarCase{"RestingOnButtonKeepsCapture", {kOnAbout, kOnAbout}, {}, true}),
    [](const auto& info) { return info.param.name; });

TEST(ButtonBarModel, HotAndPressedChooseIconAndOffset) {
    ButtonBarModel bar = MainBar();
    EXPECT_EQ(bar.IconStateOf(3), IconState::Normal);
    bar.OnMouseMove({110, 10});
    EXPECT_EQ(bar.IconStateOf(3), IconState::Hot);
    EXPECT_EQ(bar.IconOffsetOf(3).x, 0);
    bar.OnLeftButtonDown({110, 10});
    // While held, the icon is drawn one pixel right and one pixel down.
    EXPECT_EQ(bar.IconOffsetOf(3).x, 1);
    EXPECT_EQ(bar.IconOffsetOf(3).y, 1);
    // Dragged off: no longer pressed or hot.
    bar.OnMouseMove({110, 60});
    EXPECT_EQ(bar.IconStateOf(3), IconState::Normal);
    // Dragging off clears pressed, so moving back on does not press the button again.
    EXPECT_EQ(bar.Button(3).pressed, 0);
}

TEST(ButtonBarModel, DisabledButtonNeverLightsUp) {
    ButtonBarModel bar = MainBar();
    bar.OnMouseMove({140, 10});
    ASSERT_EQ(bar.IconStateOf(4), IconState::Hot);
    ASSERT_TRUE(bar.SetButtonDisabled(4, true));
    // Disabling a hot button shows it disabled at once; later moves over it neither light it nor
    // take the capture.
    EXPECT_EQ(bar.IconStateOf(4), IconState::Disabled);
    const BarUpdate update = bar.OnMouseMove({141, 11});
    EXPECT_EQ(bar.IconStateOf(4), IconState::Disabled);
    EXPECT_FALSE(update.capture);
    ASSERT_TRUE(bar.SetButtonDisabled(4, false));
    bar.OnMouseMove({142, 12});
    EXPECT_EQ(bar.IconStateOf(4), IconState::Hot);
}

TEST(ButtonBarModel, MoveInvalidatesOnlyButtonsThatChange) {
    ButtonBarModel bar = MainBar();
    EXPECT_EQ(bar.OnMouseMove({40, 5}).invalidated, (std::vector<int>{1}));
    EXPECT_TRUE(bar.OnMouseMove({41, 6}).invalidated.empty());
    // Moving from button 1 to button 2 repaints both, the one losing its hot look and the one
    // gaining it, in index order.
    EXPECT_EQ(bar.OnMouseMove({70, 5}).invalidated, (std::vector<int>{1, 2}));
}

struct ImageCase {
    int index;
    int image;
    bool accepted;
};

class SetButtonImageCase : public ::testing::TestWithParam<ImageCase> {};

TEST_P(SetButtonImageCase, ChecksIndexAndImage) {
    ButtonBarModel bar = MainBar();
    const ImageCase c = GetParam();
    EXPECT_EQ(bar.SetButtonImage(c.index, c.image), c.accepted);
    // A rejected call leaves the image at 0, so the expected image is c.image only when the call
    // is accepted.
    const int expected = c.accepted ? c.image : 0;
    if (c.index >= 0 && c.index < bar.ButtonCount()) {
        EXPECT_EQ(bar.Button(c.index).currentImage, expected);
    }
}

// Image 1 is accepted only on button 0; image 2, negative images, and indexes 5 and -1 are
// rejected.
INSTANTIATE_TEST_SUITE_P(Cases, SetButtonImageCase,
                         ::testing::Values(ImageCase{0, 1, true}, ImageCase{0, 0, true},
                                           ImageCase{0, 2, false}, ImageCase{1, 1, false},
                                           ImageCase{5, 0, false}, ImageCase{-1, 0, false},
                                           ImageCase{0, -1, false}));

TEST(ButtonBarModel, SetButtonDisabledRejectsOutOfRange) {
    ButtonBarModel bar = MainBar();
    EXPECT_FALSE(bar.SetButtonDisabled(5, true));
    EXPECT_FALSE(bar.SetButtonDisabled(-1, true));
    // Rejected calls must leave every button enabled, so nothing was written past the ends.
    for (int i = 0; i < bar.ButtonCount(); ++i) {
        EXPECT_EQ(bar.Button(i).disabled, 0);
    }
}

} // namespace
} // namespace q415v
