/*
 * Tests ToolTipModel without widgets: a table of tools, each with text and a rectangle, fed
 * pointer moves, show-timer checks and presses, returning actions such as restartTimer, show and
 * showAt. MainBarTips builds five 34-pixel tools at indices 1 to 5. Feed turns each scripted Step
 * into the matching model call with the host at kOrigin. StateOf sorts the model's active, visible
 * and timer flags into four letters, so each sequence states where the model must stand after
 * every step.
 */
#include "controls/tooltip_model.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace q415v {
namespace {

// The host sits at (100, 200) on the screen; tools 1 to 5 cover its five buttons.
constexpr ControlPoint kOrigin{100, 200};

// Tool i+1 covers x from 34*i to 34*i+33 and y from 0 to 33 in host coordinates. For i = 3 that is
// 102 to 135, the About button; index 0 is left empty.
ToolTipModel MainBarTips() {
    ToolTipModel tips;
    const char* texts[] = {"Side", "Keyboard", "Help", "About", "Exit"};
    for (int i = 0; i < 5; ++i) {
        tips.AddTool(texts[i], {34 * i, 0, 34 * i + 33, 33}, i + 1);
    }
    return tips;
}

// Move has focus and stays in the host window, MoveElsewhere leaves it, and MoveNoFocus has no
// focus. TimerNoFocus fires the timer without focus.
enum class Ev { Move, MoveElsewhere, MoveNoFocus, Timer, TimerNoFocus, Press };

struct Step {
    Ev ev;
    // Screen point of the pointer.
    int x = 0;
    int y = 0;
    // I idle, P pending, S shown, D dismissed (hidden by a press, still active).
    char state = '?';
};

// Inactive with no tip and no timer is idle; active and visible is shown. Active and hidden is
// pending while the timer runs and dismissed otherwise. Any other mix gives '?', which no step
// expects.
char StateOf(const ToolTipModel& tips) {
    if (!tips.IsActive() && !tips.IsVisible() && !tips.IsTimerRunning()) {
        return 'I';
    }
    if (tips.IsActive() && tips.IsVisible()) {
        return 'S';
    }
    if (tips.IsActive() && !tips.IsVisible()) {
        return tips.IsTimerRunning() ? 'P' : 'D';
    }
    return '?';
}

void Feed(ToolTipModel& tips, const Step& step) {
    const ControlPoint p{step.x, step.y};
    switch (step.ev) {
    case Ev::Move:
    case Ev::MoveElsewhere:
    case Ev::MoveNoFocus:
        // The first flag is false only for MoveNoFocus and the second only for MoveElsewhere.
        tips.OnMouseMove(
            ToolTipMove{step.ev != Ev::MoveNoFocus, step.ev != Ev::MoveElsewhere, p, kOrigin});
        break;
    case Ev::Timer:
    case Ev::TimerNoFocus:
        // Only the last flag varies: it is false for TimerNoFocus.
        tips.OnShowTimer(ToolTipTimerCheck{true, true, p, kOrigin, step.ev == Ev::Timer});
        break;
    case Ev::Press:
        // A press carries no point, so the step's x and y are ignored.
        tips.OnKeyOrButtonDown();
        break;
    }
}

struct TipCase {
    std::string name;
    std::vector<Step> steps;
};

// Names a case by its name in gtest failure messages.
void PrintTo(const TipCase& c, std::ostream* os) {
    *os << c.name;
}

class ToolTipSequence : public ::testing::TestWithParam<TipCase> {};

TEST_P(ToolTipSequence, FollowsThePointer) {
    ToolTipModel tips = MainBarTips();
    int n = 0;
    for (const Step& step : GetParam().steps) {
        Feed(tips, step);
        // The step number identifies where in the sequence the state went wrong.
        EXPECT_EQ(StateOf(tips), step.state) << "after step " << n;
        ++n;
    }
}

// Over the About button, over the bar but off the buttons, and below the bar.
constexpr int kAboutX = 210;
// In host coordinates kAboutX is 110, inside About's 102 to 135. kGapX is 33, the right end of
// tool 1 and short of tool 2 at 34, and the sequences expect it to match no tool. kBarY is host y
// 10; kBelowY is 60, below every tool.
constexpr int kGapX = 133;
constexpr int kBarY = 210;
constexpr int kBelowY = 260;

// FocusLostHidesButStaysActive expects a move without focus to hide a shown tip yet keep it
// active, so a later focused move on the same tool stays dismissed. TimerOffToolsGoesIdle expects
// a timer that fires off every tool to end everything.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolTipSequence,
    ::testing::Values(TipCase{"RestShowsAndLeavingHides",
                              {{Ev::Move, kAboutX, kBarY, 'P'},
                               {Ev::Timer, kAboutX, kBarY, 'S'},
                               {Ev::Timer, kAboutX, kBarY, 'S'},
                               {Ev::Move, kAboutX + 1, kBarY, 'S'},
                               {Ev::Move, kGapX, kBarY, 'I'}}},
                      TipCase{"ClickHidesUntilPointerLeavesAndReturns",
                              {{Ev::Move, kAboutX, kBarY, 'P'},
                               {Ev::Timer, kAboutX, kBarY, 'S'},
                               {Ev::Press, 0, 0, 'D'},
                               {Ev::Move, kAboutX + 2, kBarY, 'D'},
                               {Ev::Move, kAboutX, kBelowY, 'I'},
                               {Ev::Move, kAboutX, kBarY, 'P'},
                               {Ev::Timer, kAboutX, kBarY, 'S'}}},
                      TipCase{"ClickWhilePendingDoesNotCancel",
                              {{Ev::Move, kAboutX, kBarY, 'P'},
                               {Ev::Press, 0, 0, 'P'},
                               {Ev::Timer, kAboutX, kBarY, 'S'}}},
                      TipCase{"NoFocusNoTip",
                              {{Ev::MoveNoFocus, kAboutX, kBarY, 'I'},
                               {Ev::MoveNoFocus, kAboutX, kBarY, 'I'}}},
                      TipCase{"FocusLostHidesButStaysActive",
                              {{Ev::Move, kAboutX, kBarY, 'P'},
                               {Ev::Timer, kAboutX, kBarY, 'S'},
                               {Ev::MoveNoFocus, kAboutX, kBarY, 'D'},
                               {Ev::Move, kAboutX, kBarY, 'D'}}},
                      TipCase{"FocusLostWhilePendingShowsNothing",
                              {{Ev::Move, kAboutX, kBarY, 'P'},
                               {Ev::MoveNoFocus, kAboutX, kBarY, 'P'},
                               {Ev::TimerNoFocus, kAboutX, kBarY, 'D'}}},
                      TipCase{"TimerOffToolsGoesIdle",
                              {{Ev::Move, kAboutX, kBarY, 'P'}, {Ev::Timer, kGapX, kBarY, 'I'}}},
                      TipCase{"LeavingWhilePendingStopsTheTimer",
                              {{Ev::Move, kAboutX, kBarY, 'P'}, {Ev::Move, kAboutX, kBelowY, 'I'}}},
                      TipCase{"MoveToAnotherWindowLeaves",
                              {{Ev::Move, kAboutX, kBarY, 'P'},
                               {Ev::Timer, kAboutX, kBarY, 'S'},
                               {Ev::MoveElsewhere, kAboutX, kBarY, 'I'}}}),
    [](const auto& info) { return info.param.name; });

TEST(ToolTipModel, ShowsBelowCursorWithTextOfToolUnderIt) {
    ToolTipModel tips = MainBarTips();
    tips.OnMouseMove({true, true, {kAboutX, kBarY}, kOrigin});
    // showAt is the pointer's screen point unchanged, and the text is the tool under it.
    const ToolTipActions shown = tips.OnShowTimer({true, true, {kAboutX, kBarY}, kOrigin, true});
    EXPECT_TRUE(shown.show);
    EXPECT_EQ(shown.showAt.x, kAboutX);
    EXPECT_EQ(shown.showAt.y, kBarY);
    EXPECT_EQ(tips.Text(), "About");
}

TEST(ToolTipModel, ShownTipFollowsPointerOntoAnotherTool) {
    ToolTipModel tips = MainBarTips();
    tips.OnMouseMove({true, true, {kAboutX, kBarY}, kOrigin});
    tips.OnShowTimer({true, true, {kAboutX, kBarY}, kOrigin, true});
    // Moving within the shown tool asks for no new show. Crossing onto Exit's tool shows again at
    // the new point with the new text.
    const ToolTipActions same = tips.OnMouseMove({true, true, {kAboutX + 3, kBarY}, kOrigin});
    EXPECT_FALSE(same.show);
    // Exit's button starts 34 pixels further right.
    const ToolTipActions next = tips.OnMouseMove({true, true, {kAboutX + 34, kBarY}, kOrigin});
    EXPECT_TRUE(next.show);
    EXPECT_EQ(next.showAt.x, kAboutX + 34);
    EXPECT_EQ(tips.Text(), "Exit");
}

TEST(ToolTipModel, PointerEnteringRestartsTimerOnlyFromIdle) {
    ToolTipModel tips = MainBarTips();
    EXPECT_TRUE(tips.OnMouseMove({true, true, {kAboutX, kBarY}, kOrigin}).restartTimer);
    // The delay runs from the first entry, not from the latest move.
    EXPECT_FALSE(tips.OnMouseMove({true, true, {kAboutX + 1, kBarY}, kOrigin}).restartTimer);
}

TEST(ToolTipModel, AddToolGrowsTableAndIgnoresNegativeIndex) {
    ToolTipModel tips;
    // A negative index adds nothing. Index 5 grows the table to six entries, leaving 0 to 4 with
    // empty text and a default rectangle.
    tips.AddTool("x", {0, 0, 10, 10}, -1);
    EXPECT_EQ(tips.ToolCount(), 0);
    tips.AddTool("five", {0, 0, 10, 10}, 5);
    ASSERT_EQ(tips.ToolCount(), 6);
    EXPECT_EQ(tips.Tool(0).text, "");
    EXPECT_EQ(tips.Tool(0).rect, ControlRect{});
    tips.SetToolText("new", 5);
    // SetToolText past the end or below zero is ignored and does not grow the table.
    tips.SetToolText("ignored", 6);
    tips.SetToolText("ignored", -1);
    EXPECT_EQ(tips.Tool(5).text, "new");
    EXPECT_EQ(tips.ToolCount(), 6);
}

TEST(ToolTipModel, EmptyToolZeroNeverMatches) {
    ToolTipModel tips = MainBarTips();
    // Point (100, 200) is host (0, 0), which tool 0's default rectangle also touches, yet the text
    // expected is tool 1's.
    tips.OnMouseMove({true, true, {kOrigin.x, kOrigin.y}, kOrigin});
    // (0, 0) of the host lies in button 0, which is tool 1.
    tips.OnShowTimer({true, true, {kOrigin.x, kOrigin.y}, kOrigin, true});
    EXPECT_EQ(tips.Text(), "Side");
}

} // namespace
} // namespace q415v
