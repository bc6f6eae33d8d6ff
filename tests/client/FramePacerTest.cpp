// The window loop's pacing: frames are shown on a steady 60 Hz grid however
// long each took to make, at most 60 a second whatever the swap does, each
// frame's game time is the moment it is shown, and a resting game (window
// minimised or unfocused) advances no game time and is redrawn twice a second.

#include <gtest/gtest.h>

#include <chrono>

#include "app/FramePacer.h"

namespace {

using App::FramePacer;
using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

constexpr auto kFrame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));

struct FramePacerTest : ::testing::Test {
  FramePacer pacer;
  Clock::time_point t0 = Clock::time_point{} + 1000s;
  double Ms(Clock::time_point at) const { return std::chrono::duration<double, std::milli>(at - t0).count(); }

  // One frame the way the window loop makes it: begun at `begin`, made in
  // `work`, held until its moment, and swapped `wakeLate` after that moment
  // (a sleep's wake-up) or as soon as it is made, when that is later.
  // Returns its game seconds; `shownAt` gets when the swap began.
  float Frame(Clock::time_point begin, Clock::duration work, Clock::duration wakeLate, Clock::time_point& shownAt) {
    const float dt = pacer.FrameStarted(begin);
    shownAt = std::max(begin + work, pacer.ShowAt() + wakeLate);
    pacer.FrameShown(shownAt);
    return dt;
  }
};

TEST_F(FramePacerTest, FramesAreShownOnTheGridWhateverTheirWorkAndASteadyWakeUpDelayCancels) {
  Clock::time_point shown;
  EXPECT_FLOAT_EQ(Frame(t0, 5ms, 0us, shown), 0.0f) << "the first frame has nothing before it";
  EXPECT_EQ(shown, t0 + 5ms) << "the first frame is shown as soon as it is made";
  const Clock::time_point first = shown;
  // Work from 2 to 14 ms, a wake-up 40-90 us late: the swaps start on the
  // grid (plus the wake-up), never drifting, and every frame advances the
  // game by exactly the interval it is shown after the one before.
  const Clock::duration works[] = {2ms, 14ms, 6ms, 12ms, 3ms, 9ms};
  const Clock::duration wakes[] = {90us, 40us, 70us, 40us, 60us, 80us};
  for (int i = 1; i <= 600; ++i) {
    const Clock::time_point previous = shown;
    const float dt = Frame(previous + 300us, works[i % 6], wakes[i % 6], shown);
    const auto grid = first + i * kFrame;
    ASSERT_EQ(shown, grid + wakes[i % 6]) << "frame " << i << " left the grid";
    // The first frame's game time was its start, 5 ms before it was shown:
    // the second makes that up.
    EXPECT_NEAR(dt, i == 1 ? 1.0 / 60 + 0.005 : 1.0 / 60, 1e-6) << "frame " << i;
  }
}

TEST_F(FramePacerTest, ALateFrameRestartsTheGridAndTheNextFrameMakesUpTheGameTime) {
  Clock::time_point shown;
  Frame(t0, 5ms, 0us, shown);
  const Clock::time_point first = shown;
  Frame(shown + 100us, 5ms, 50us, shown);
  ASSERT_EQ(shown, first + kFrame + 50us);
  // A frame that takes 25 ms is shown as soon as it is made, not held for
  // the grid point after; the cadence then runs from it, so the frames after
  // it are a whole interval apart, not squeezed to catch up.
  const Clock::time_point begin = shown + 100us;
  EXPECT_NEAR(Frame(begin, 25ms, 50us, shown), 1.0 / 60, 1e-6);
  const Clock::time_point late = begin + 25ms;
  ASSERT_EQ(shown, late);
  // The frame after it stands for one interval after the late one's
  // moment, so it covers the lateness too: game time keeps to the wall clock.
  const float dt = Frame(shown + 100us, 5ms, 0us, shown);
  EXPECT_EQ(shown, late + kFrame);
  EXPECT_NEAR(dt, std::chrono::duration<double>(late + kFrame - (first + 2 * kFrame)).count(), 1e-6);
  EXPECT_NEAR(Frame(shown + 100us, 5ms, 0us, shown), 1.0 / 60, 1e-6);
  EXPECT_EQ(shown, late + 2 * kFrame);
  // A stall (a debugger stop) throws the game forward by at most 0.1 s, in
  // the frame after it.
  EXPECT_NEAR(Frame(shown + 100us, 3s, 0us, shown), 1.0 / 60, 1e-6);
  EXPECT_FLOAT_EQ(Frame(shown + 100us, 5ms, 0us, shown), FramePacer::kMaxFrameDelta);
}

TEST_F(FramePacerTest, AtMostSixtyFramesASecondWhenTheSwapReturnsAtOnce) {
  // The swap does not wait (no vsync): a loop that asked the pacer nothing
  // would run as fast as it can. Every moment is an interval after the last.
  Clock::time_point shown;
  Frame(t0, 0us, 0us, shown);
  for (int i = 0; i < 600; ++i) Frame(shown, 0us, 0us, shown);
  EXPECT_NEAR(Ms(shown), 10000.0, 0.001) << "600 frames after the first take ten seconds";
  // A wait cut short (a stop request) swaps early; the grid does not move
  // earlier with it.
  pacer.FrameStarted(shown);
  const Clock::time_point due = pacer.ShowAt();
  pacer.FrameShown(due - 10ms);
  pacer.FrameStarted(due - 10ms);
  EXPECT_EQ(pacer.ShowAt(), due + kFrame);
}

TEST_F(FramePacerTest, UnfocusedOrMinimisedTheClockStopsAndFramesComeTwiceASecond) {
  struct Case {
    const char* name;
    bool unfocus, minimise;
  };
  for (const Case c : {Case{"unfocused", true, false}, Case{"minimised", false, true}, Case{"both", true, true}}) {
    SCOPED_TRACE(c.name);
    FramePacer p;
    p.FrameStarted(t0);
    p.FrameShown(t0 + 5ms);
    const auto away = t0 + 10ms;
    if (c.unfocus) p.SetFocused(false, away);
    if (c.minimise) p.SetMinimised(true, away);
    ASSERT_TRUE(p.IsResting());
    auto shown = t0 + 5ms;
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(p.FrameStarted(shown + 1ms), 0.0f) << "no game time passes while resting";
      EXPECT_NEAR(std::chrono::duration<double>(p.ShowAt() - shown).count(), 0.5, 1e-6);
      shown = p.ShowAt();
      p.FrameShown(shown);
    }
    // Back while a resting frame waits: it is due at once, and the frame
    // after it counts only the time since the return.
    p.FrameStarted(shown + 1ms);
    const auto back = shown + 200ms;
    if (c.unfocus) p.SetFocused(true, back);
    if (c.minimise) p.SetMinimised(false, back);
    EXPECT_FALSE(p.IsResting());
    EXPECT_EQ(p.ShowAt(), back);
    p.FrameShown(back + 100us);
    EXPECT_NEAR(p.FrameStarted(back + 1ms), 1.0 / 60, 1e-6);
    EXPECT_EQ(p.ShowAt(), back + kFrame);
  }
}

TEST_F(FramePacerTest, TheGameRestsUntilItIsBothFocusedAndShown) {
  pacer.FrameStarted(t0);
  pacer.FrameShown(t0);
  pacer.SetFocused(false, t0);
  pacer.SetMinimised(true, t0);
  pacer.SetFocused(true, t0 + 1s);
  EXPECT_TRUE(pacer.IsResting()) << "still minimised";
  EXPECT_FLOAT_EQ(pacer.FrameStarted(t0 + 1500ms), 0.0f);
  pacer.SetMinimised(false, t0 + 2s);
  EXPECT_FALSE(pacer.IsResting());
  pacer.FrameShown(t0 + 2s);
  EXPECT_NEAR(pacer.FrameStarted(t0 + 2s + 1ms), 1.0 / 60, 1e-6) << "the rest is not game time";
}

}  // namespace
