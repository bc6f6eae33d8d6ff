// The window loop's pacing: at most 60 frames a second on a steady cadence,
// whatever the swap does, and a resting game while the window is minimised
// or unfocused: no game time passes and it is redrawn twice a second.

#include <gtest/gtest.h>

#include <chrono>

#include "app/FramePacer.h"

namespace {

using App::FramePacer;
using namespace std::chrono_literals;

constexpr auto kFrame = std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(1.0 / 60));

struct FramePacerTest : ::testing::Test {
  FramePacer pacer;
  FramePacer::Clock::time_point t0 = FramePacer::Clock::time_point{} + 1000s;
  double Ms(FramePacer::Clock::time_point at) const { return std::chrono::duration<double, std::milli>(at - t0).count(); }
};

TEST_F(FramePacerTest, FramesKeepASixtyHertzCadenceWhenTheSwapReturnsAtOnce) {
  EXPECT_FLOAT_EQ(pacer.FrameStarted(t0), 0.0f) << "the first frame has nothing before it";
  EXPECT_NEAR(Ms(pacer.NextFrameAt()), 1000.0 / 60, 0.01);
  // Each frame starts a little after it is allowed (a sleep oversleeps); the
  // cadence holds to the deadlines, so a second still has 60 frames, not 58.
  FramePacer::Clock::time_point at = t0;
  for (int i = 1; i <= 60; ++i) {
    at = pacer.NextFrameAt() + 300us;
    const float dt = pacer.FrameStarted(at);
    EXPECT_NEAR(dt, 1.0 / 60, 0.0004) << "frame " << i;
  }
  EXPECT_NEAR(Ms(pacer.NextFrameAt()), 61 * 1000.0 / 60, 0.01);
}

TEST_F(FramePacerTest, ALateFrameIsNotFollowedByABurstAndTheDeltaIsClamped) {
  pacer.FrameStarted(t0);
  // Three frames' time late: the next may start one interval after it, not at once.
  const auto late = t0 + 4 * kFrame;
  EXPECT_NEAR(pacer.FrameStarted(late), 4.0 / 60, 1e-4);
  EXPECT_NEAR(Ms(pacer.NextFrameAt()), Ms(late) + 1000.0 / 60, 0.01);
  // A stall (a debugger stop) throws the game forward by at most 0.1 s.
  EXPECT_FLOAT_EQ(pacer.FrameStarted(late + 3s), FramePacer::kMaxFrameDelta);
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
    const auto away = t0 + 10ms;
    if (c.unfocus) p.SetFocused(false, away);
    if (c.minimise) p.SetMinimised(true, away);
    ASSERT_TRUE(p.IsResting());
    auto at = p.NextFrameAt();
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(p.FrameStarted(at), 0.0f) << "no game time passes while resting";
      EXPECT_NEAR(std::chrono::duration<double>(p.NextFrameAt() - at).count(), 0.5, 1e-6);
      at = p.NextFrameAt();
    }
    // Back: the next frame is due at once and counts only the time since the return.
    const auto back = at - 200ms;
    if (c.unfocus) p.SetFocused(true, back);
    if (c.minimise) p.SetMinimised(false, back);
    EXPECT_FALSE(p.IsResting());
    EXPECT_EQ(p.NextFrameAt(), back);
    EXPECT_NEAR(p.FrameStarted(back + 5ms), 0.005, 1e-5);
  }
}

TEST_F(FramePacerTest, TheGameRestsUntilItIsBothFocusedAndShown) {
  pacer.FrameStarted(t0);
  pacer.SetFocused(false, t0);
  pacer.SetMinimised(true, t0);
  pacer.SetFocused(true, t0 + 1s);
  EXPECT_TRUE(pacer.IsResting()) << "still minimised";
  EXPECT_FLOAT_EQ(pacer.FrameStarted(t0 + 1500ms), 0.0f);
  pacer.SetMinimised(false, t0 + 2s);
  EXPECT_FALSE(pacer.IsResting());
  EXPECT_NEAR(pacer.FrameStarted(t0 + 2s + 16ms), 0.016, 1e-5) << "the rest is not game time";
}

}  // namespace
