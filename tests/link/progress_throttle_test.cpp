/*
 * Tests a throttle that keeps the latest progress position and status text and lets them through
 * at most once per interval. Intervals are measured with unsigned tick differences, so they
 * survive the counter's wrap.
 */
#include "link/progress_throttle.h"

#include <gtest/gtest.h>

namespace q415v {
namespace {

constexpr std::uint32_t kInterval = 1000;

TEST(ProgressThrottle, NothingWaitingIsNeverDue) {
    ProgressThrottle throttle(kInterval);
    EXPECT_FALSE(throttle.Waiting());
    EXPECT_FALSE(throttle.Due(5));
    EXPECT_EQ(throttle.MsUntilDue(5), -1);
}

TEST(ProgressThrottle, TheFirstValueShowsAtOnceAndTheNextAnIntervalLater) {
    ProgressThrottle throttle(kInterval);
    throttle.SetPos(1);
    EXPECT_TRUE(throttle.Due(100));
    const ProgressThrottle::Values first = throttle.Take(100);
    EXPECT_EQ(first.pos, 1);
    EXPECT_FALSE(first.text);
    EXPECT_FALSE(throttle.Waiting());

    throttle.SetPos(2);
    throttle.SetText("2 sent");
    throttle.SetPos(3);
    throttle.SetText("3 sent");
    EXPECT_FALSE(throttle.Due(1099));
    // Last shown at 100, so the next showing is due at 1100; from 700 that leaves 400 ms.
    EXPECT_EQ(throttle.MsUntilDue(700), 400);
    EXPECT_TRUE(throttle.Due(1100));
    const ProgressThrottle::Values latest = throttle.Take(1100);
    EXPECT_EQ(latest.pos, 3);
    EXPECT_EQ(latest.text, "3 sent");
}

// The tick counter wraps after 49.7 days; the interval still counts from the last showing.
TEST(ProgressThrottle, AnIntervalSpansTheWrapOfTheTickCounter) {
    ProgressThrottle throttle(kInterval);
    throttle.SetPos(1);
    throttle.Take(0xFFFFFF00u);
    throttle.SetPos(2);
    // From 0xFFFFFF00 to 0x100 is 0x200 = 512 ms across the wrap, so 1000 - 512 = 488 remain; at
    // 0x2E8 (744) exactly 1000 have passed.
    EXPECT_EQ(throttle.MsUntilDue(0x100u), 488);
    EXPECT_TRUE(throttle.Due(0x2E8u));
}

} // namespace
} // namespace q415v
