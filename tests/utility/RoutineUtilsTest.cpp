// Delays and ticking countdowns: when the callbacks come and what they report.
// Frames of 0.25 s (and 0.05 s, 0.3 s) are exact in binary, so the times
// below are exact.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/runtime/Time.h"
#include "support/Frames.h"
#include "utility/RoutineUtils.h"

using testing_support::RunFrames;
using Utility::RoutineUtils;

namespace {

class Host : public engine::Component {
  ENGINE_COMPONENT(Host)
};

struct Tick {
  std::int64_t frame;
  float value;
};

class RoutineUtilsTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::Scene::Current().Clear(); }

  // Starts a ticking countdown on the host, recording each tick and the done call.
  void StartTicking(float time, float increment, bool countUp) {
    host->StartRoutine(RoutineUtils::StartWaiting(
        time, [this] { doneFrame = engine::Time::frameCount(); }, increment,
        [this](float v) { ticks.push_back({engine::Time::frameCount(), v}); }, countUp));
  }
  std::vector<float> Values() const {
    std::vector<float> v;
    for (const Tick& t : ticks) v.push_back(t.value);
    return v;
  }
  std::vector<std::int64_t> Frames() const {
    std::vector<std::int64_t> f;
    for (const Tick& t : ticks) f.push_back(t.frame);
    return f;
  }

  Host* host = engine::Scene::Current().CreateObject("host")->AddComponent<Host>();
  std::vector<Tick> ticks;
  std::int64_t doneFrame = -1;  // -1: not yet
};

}  // namespace

TEST_F(RoutineUtilsTest, ADelayCallsBackOnceItsTimeHasPassed) {
  struct Case {
    float time;
    std::int64_t frame;  // the frame of 0.25 s that calls back
  } cases[] = {{1.0f, 4}, {0.25f, 1}, {0.0f, 1}, {-3.0f, 1}, {std::numeric_limits<float>::quiet_NaN(), 1}};
  for (const Case& c : cases) {
    engine::Scene::Current().Clear();
    host = engine::Scene::Current().CreateObject("host")->AddComponent<Host>();
    doneFrame = -1;
    const std::int64_t start = engine::Time::frameCount();
    host->StartRoutine(RoutineUtils::StartWaiting(c.time, [this] { doneFrame = engine::Time::frameCount(); }));
    EXPECT_EQ(doneFrame, -1) << "even no time waits for the next frame";
    RunFrames(6, 0.25f);
    EXPECT_EQ(doneFrame - start, c.frame) << c.time;
  }
}

TEST_F(RoutineUtilsTest, ACountdownTicksEveryIncrementAndEndsRightAfterTheLastTick) {
  StartTicking(3.0f, 1.0f, false);
  RunFrames(16, 0.25f);
  EXPECT_EQ(Values(), (std::vector<float>{2, 1, 0}));
  EXPECT_EQ(Frames(), (std::vector<std::int64_t>{4, 8, 12}));  // at 1 s, 2 s and 3 s
  EXPECT_EQ(doneFrame, 12);
}

TEST_F(RoutineUtilsTest, CountingUpReportsTheTimeElapsed) {
  StartTicking(3.0f, 1.0f, true);
  RunFrames(16, 0.25f);
  EXPECT_EQ(Values(), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(doneFrame, 12);
}

TEST_F(RoutineUtilsTest, SmallIncrementsAreCountedSoFloatDriftAddsNoTick) {
  // 3 s in steps of 0.1: 30 ticks, the last at 3 s reporting exactly 0.
  StartTicking(3.0f, 0.1f, false);
  RunFrames(80, 0.05f);
  ASSERT_EQ(ticks.size(), 30u);
  EXPECT_EQ(ticks.back().value, 0.0f);
  EXPECT_NEAR(ticks.front().value, 2.9f, 1e-6f);
  EXPECT_EQ(doneFrame, 60);

  ticks.clear();
  StartTicking(0.3f, 0.1f, true);  // 0.3f / 0.1f is a little over 3
  RunFrames(20, 0.05f);
  EXPECT_EQ(ticks.size(), 3u);
  EXPECT_EQ(ticks.back().value, 0.3f);
}

TEST_F(RoutineUtilsTest, ATimeThatIsNotAWholeNumberOfTicksOvershoots) {
  StartTicking(2.5f, 1.0f, false);
  RunFrames(16, 0.25f);
  EXPECT_EQ(Values(), (std::vector<float>{1.5f, 0.5f, -0.5f}));
  EXPECT_EQ(doneFrame, 12);
}

TEST_F(RoutineUtilsTest, NoTimeIsDoneAtOnceWithoutATick) {
  for (float time : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    doneFrame = -1;
    StartTicking(time, 1.0f, false);
    EXPECT_EQ(doneFrame, engine::Time::frameCount()) << time;
  }
  RunFrames(8, 0.25f);
  EXPECT_TRUE(ticks.empty());
}

TEST_F(RoutineUtilsTest, AnIncrementOfZeroOrLessWaitsTheWholeTimeAsOneTick) {
  for (float increment : {0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN()}) {
    ticks.clear();
    doneFrame = -1;
    const std::int64_t start = engine::Time::frameCount();
    StartTicking(2.0f, increment, false);
    RunFrames(12, 0.25f);
    ASSERT_EQ(ticks.size(), 1u) << increment;
    EXPECT_EQ(ticks[0].value, 0.0f);
    EXPECT_EQ(ticks[0].frame - start, 8);
    EXPECT_EQ(doneFrame - start, 8);
  }
}

TEST_F(RoutineUtilsTest, TicksAreDueFromTheStartSoUnevenFramesDoNotDrift) {
  // 0.3 s frames: the first frames at or past 1 s, 2 s and 3 s are the 4th,
  // 7th and 10th; waiting one second from each tick would give 4, 8, 12.
  StartTicking(3.0f, 1.0f, false);
  RunFrames(14, 0.3f);
  EXPECT_EQ(Frames(), (std::vector<std::int64_t>{4, 7, 10}));
  EXPECT_EQ(Values(), (std::vector<float>{2, 1, 0}));
}

TEST_F(RoutineUtilsTest, NothingIsCalledOnceTheOwnerHasGone) {
  StartTicking(3.0f, 1.0f, false);
  RunFrames(5, 0.25f);
  ASSERT_EQ(ticks.size(), 1u);
  engine::Scene::Current().Destroy(host->sceneObject());
  RunFrames(16, 0.25f);
  EXPECT_EQ(ticks.size(), 1u);
  EXPECT_EQ(doneFrame, -1);
}
