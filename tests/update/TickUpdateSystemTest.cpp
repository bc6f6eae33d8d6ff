/*
 * Runs whole engine frames and checks in which of them a ticker fires, what delta it receives and
 * what countdown it is given next. The scheduler takes the frame's delta off the countdown stored
 * in the ticker; once that has run out, it calls the ticker and writes back a new period with a
 * little random jitter. Init comes first in each test, then the starts and stops, which take
 * effect when the next frame runs. Tickers still registered when a test ends leave the scheduler
 * by being destroyed.
 */
#include "update/TickUpdateSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/frame/Runtime.h"
#include "update/UpdateSystem.h"

namespace {

using UpdateSys::TickUpdateSystem;

// The countdown lives here and not in the scheduler, so a test can choose the first due time in
// the constructor and read the next period afterwards. The default of 0 makes the ticker due in
// its first frame.
struct Ticker : UpdateSys::ITickUpdatable {
  explicit Ticker(float rate, float countdown = 0.0f) : rate_(rate), countdown_(countdown) {}
  float TimeBeforeTickUpdate() const override { return countdown_; }
  void SetTimeBeforeTickUpdate(float seconds) override { countdown_ = seconds; }
  float UpdateTickRate() const override { return rate_; }
  void OnSystemTickUpdate(float dt) override {
    // Recorded before the throw, so a failing tick still counts as a tick.
    ticks.push_back(frame);
    lastDt = dt;
    if (throws) throw std::runtime_error("tick failed");
    if (onTick) onTick();  // last: it may destroy this object
  }

  int frame = 0;            // set by the test before each frame
  std::vector<int> ticks;   // frames in which it ticked
  float lastDt = -1.0f;
  bool throws = false;
  std::function<void()> onTick;

 private:
  float rate_;
  float countdown_;
};

// Stamps the frame number, counted from 1, on the tickers before each frame, so that their tick
// lists can be compared with frame numbers. The pointers are used again in every frame, so none of
// the tickers may be destroyed during the run.
void RunFrames(int count, float dt, std::vector<Ticker*> tickers) {
  for (int f = 1; f <= count; ++f) {
    for (Ticker* t : tickers) t->frame = f;
    engine::Runtime::Get().RunFrame(dt);
  }
}

TEST(TickUpdateSystem, PeriodOfOneSecondWithFramesOf0Point3TicksOnFrames1And5And9) {
  TickUpdateSystem::Init();
  for (std::uint64_t seed : {1u, 2u, 3u, 77u, 1234u}) {
    SCOPED_TRACE(seed);
    engine::Random::Seed(seed);
    Ticker t(1.0f);
    TickUpdateSystem::StartTickUpdate(&t);
    // Countdowns 0.7, 0.4, 0.1, -0.2: the jitter of +-0.02 cannot move a tick here.
    RunFrames(13, 0.3f, {&t});
    // The countdown starts at 0, so frame 1 ticks. The new period of about 1.0 is down to about
    // 0.1 after frame 4 and to about -0.2 in frame 5. Since each period starts afresh, the jitter
    // does not add up over the later ticks.
    EXPECT_EQ(t.ticks, (std::vector<int>{1, 5, 9, 13}));
    EXPECT_EQ(t.lastDt, 0.3f) << "the tick gets the frame's delta, not the time since the last tick";
    TickUpdateSystem::StopTickUpdate(&t);
  }
}

TEST(TickUpdateSystem, NewPeriodIsTheRatePlusJitterWithTheOvershootDropped) {
  TickUpdateSystem::Init();
  engine::Random::Seed(5);
  std::vector<std::unique_ptr<Ticker>> tickers;
  std::vector<Ticker*> raw;
  for (int i = 0; i < 200; ++i) {
    tickers.push_back(std::make_unique<Ticker>(1.0f, 0.05f));
    raw.push_back(tickers.back().get());
    TickUpdateSystem::StartTickUpdate(raw.back());
  }
  RunFrames(1, 0.3f, raw);  // countdown 0.05 - 0.3 = -0.25: tick
  float lo = 10.0f, hi = -10.0f;
  for (Ticker* t : raw) {
    ASSERT_EQ(t->ticks.size(), 1u);
    lo = std::min(lo, t->TimeBeforeTickUpdate());
    hi = std::max(hi, t->TimeBeforeTickUpdate());
  }
  // Carrying the overshoot of 0.25 into the new period would give about 0.75, well below this
  // bound.
  EXPECT_GE(lo, 1.0f + TickUpdateSystem::DistributionMinRange);
  EXPECT_LE(hi, 1.0f + TickUpdateSystem::DistributionMaxRange);
  // The jitter of +-0.02 spans 0.04, and 200 draws have to cover more than half of it.
  EXPECT_GT(hi - lo, 0.02f) << "equal rates must be spread over a range, not tick together";
}

TEST(TickUpdateSystem, SchedulerTimeScaleDoesNotSlowTheTicks) {
  UpdateSys::UpdateSystem::Init();
  TickUpdateSystem::Init();
  UpdateSys::UpdateSystem::SetTimeScale(0.0f);
  Ticker t(0.5f, 0.25f);
  TickUpdateSystem::StartTickUpdate(&t);
  // Unscaled, the countdown goes 0.15, 0.05, -0.05 and runs out in frame 3. With the scale of 0
  // applied it would stay at 0.25.
  RunFrames(3, 0.1f, {&t});
  // The scale is static state, so it is put back before the checks.
  UpdateSys::UpdateSystem::SetTimeScale(1.0f);
  EXPECT_EQ(t.ticks, (std::vector<int>{3}));
  EXPECT_EQ(t.lastDt, 0.1f);
}

TEST(TickUpdateSystem, LastOfStartAndStopBeforeTheCycleWins) {
  TickUpdateSystem::Init();
  Ticker startStop(0.1f), stopStart(0.1f);
  TickUpdateSystem::StartTickUpdate(&startStop);
  TickUpdateSystem::StopTickUpdate(&startStop);
  // Stopping a ticker that was never started is allowed and does not cancel the start that
  // follows. The second start in turn must not lead to a second tick in the same frame.
  TickUpdateSystem::StopTickUpdate(&stopStart);
  TickUpdateSystem::StartTickUpdate(&stopStart);
  TickUpdateSystem::StartTickUpdate(&stopStart);
  RunFrames(1, 0.02f, {&startStop, &stopStart});
  EXPECT_TRUE(startStop.ticks.empty());
  EXPECT_EQ(stopStart.ticks, (std::vector<int>{1}));
}

TEST(TickUpdateSystem, ThrowingTickIsLoggedOnceAndDroppedWhileOthersGoOn) {
  TickUpdateSystem::Init();
  Ticker failing(0.0f), healthy(0.0f);  // rate 0: ticks every frame
  failing.throws = true;
  TickUpdateSystem::StartTickUpdate(&failing);
  TickUpdateSystem::StartTickUpdate(&healthy);
  engine::LogCapture log;
  RunFrames(4, 0.02f, {&failing, &healthy});
  EXPECT_EQ(failing.ticks, (std::vector<int>{1}));
  EXPECT_EQ(healthy.ticks, (std::vector<int>{1, 2, 3, 4}));
  // Fatal, because the next line reads the first entry.
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
  // rfind from position 0 yields 0 exactly when the message starts with this text; what follows
  // the stack label is left open.
  EXPECT_EQ(log.Entries()[0].message.rfind("[Update] Unhandled ex:: tick failed Stack: ", 0), 0u);
  TickUpdateSystem::StopTickUpdate(&healthy);
}

TEST(TickUpdateSystem, TickerDestroyedByAnotherTickIsNeverReached) {
  TickUpdateSystem::Init();
  auto a = std::make_unique<Ticker>(0.0f);
  auto b = std::make_unique<Ticker>(0.0f);
  int ticks = 0;
  // Each ticker destroys the other, so the test works whichever of them the scheduler reaches
  // first.
  a->onTick = [&] {
    ++ticks;
    b.reset();
  };
  b->onTick = [&] {
    ++ticks;
    a.reset();
  };
  TickUpdateSystem::StartTickUpdate(a.get());
  TickUpdateSystem::StartTickUpdate(b.get());
  engine::Runtime::Get().RunFrame(0.02f);
  EXPECT_EQ(ticks, 1);
  ASSERT_NE(a == nullptr, b == nullptr) << "exactly one ticked and destroyed the other";
  std::unique_ptr<Ticker>& survivor = a ? a : b;
  survivor->onTick = [&] { ++ticks; };
  // The survivor must still be registered: losing its neighbour in the middle of a pass may not
  // cost it its own place.
  engine::Runtime::Get().RunFrame(0.02f);
  EXPECT_EQ(ticks, 2);
}

TEST(TickUpdateSystem, TickerDestroyedByItsOwnTickIsLeftAlone) {
  TickUpdateSystem::Init();
  auto t = std::make_unique<Ticker>(0.0f);
  t->onTick = [&] { t.reset(); };  // the pass must not write its countdown back
  TickUpdateSystem::StartTickUpdate(t.get());
  engine::LogCapture log;
  engine::Runtime::Get().RunFrame(0.02f);
  // A second frame shows that the dead ticker is also gone from later passes.
  engine::Runtime::Get().RunFrame(0.02f);
  EXPECT_EQ(t, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
