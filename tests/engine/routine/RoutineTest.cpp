// When routines resume, and when they end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/Dispatcher.h"
#include "engine/runtime/Time.h"
#include "support/Frames.h"

using engine::Routine;
using engine::Scene;

namespace {

// Follows routines through whole frames and checks the frame or phase in which each wait lets them
// go on, and what ends them early. Owner holds small routines that report through pointers to a
// test's locals or through this log, which SetUp empties. A test starts one on the owner, runs
// frames and compares the counters. The pointers are valid only while the test body runs, so no
// frame may run between its return and the Clear in TearDown.
std::vector<std::string> g_log;

class Owner : public engine::Component {
  ENGINE_COMPONENT(Owner)
 public:
  Routine WaitThenMark(float seconds, std::int64_t* resumedFrame) {
    co_await engine::WaitSeconds(seconds);
    *resumedFrame = engine::Time::frameCount();
  }
  Routine Steps(int* counter) {
    for (;;) {
      ++*counter;
      co_await engine::NextFrame();
    }
  }
  Routine AtEndOfFrame() {
    g_log.push_back("started");
    co_await engine::EndOfFrame();
    g_log.push_back("end of frame");
  }
  Routine Child(int* stage) {
    *stage = 1;
    co_await engine::NextFrame();
    *stage = 2;
  }
  Routine Parent(int* stage, bool* parentDone) {
    co_await Child(stage);
    *parentDone = true;
  }
  Routine Until(const bool* flag, int* tests, bool* done) {
    // The lambda copies the pointers, not the values, so it sees the flag change after the wait
    // has begun.
    co_await engine::WaitUntil([=] {
      ++*tests;
      return *flag;
    });
    *done = true;
  }
  Routine CountFixedSteps(int* steps) {
    for (;;) {
      co_await engine::NextFixedStep();
      ++*steps;
    }
  }
  // The stop comes from inside the running body, which therefore carries on to its next wait. The
  // increment after that wait must not happen.
  Routine StopsItself(int* after) {
    StopAllRoutines();
    co_await engine::NextFrame();
    ++*after;
  }
};

// Belongs to no component and loops without end, leaving one mark each time its phase resumes it.
engine::MicroRoutine LateMarker() {
  for (;;) {
    g_log.push_back("late");
    co_await engine::NextPhase{};
  }
}

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    owner = scene.CreateObject("owner")->AddComponent<Owner>();
  }
  void TearDown() override { scene.Clear(); }
  Scene& scene = Scene::Current();
  Owner* owner = nullptr;
};

}  // namespace

TEST_F(RoutineTest, SecondsWaitsResumeOnTheFirstFrameThatReachesThem) {
  struct Case {
    float seconds;
    // Counted in frames of 1/60 s. A wait of 0 s or 0.01 s still takes one frame, and 4 s must
    // take exactly 240 despite rounding in the summed time.
    int framesLater;
  } cases[] = {{1.0f, 60}, {0.0f, 1}, {0.5f, 30}, {4.0f, 240}, {0.01f, 1}};
  for (const Case& c : cases) {
    std::int64_t resumed = -1;
    std::int64_t startFrame = engine::Time::frameCount();
    owner->StartRoutine(owner->WaitThenMark(c.seconds, &resumed));
    // The limit of 1000 frames keeps a routine that never resumes from hanging the test; resumed
    // then stays -1 and the check fails.
    testing_support::RunFramesUntil([&] { return resumed >= 0; }, 1000);
    EXPECT_EQ(resumed - startFrame, c.framesLater) << c.seconds << " s";
  }
}

TEST_F(RoutineTest, EndOfFrameWaitsResumeAfterTheLatePhase) {
  // Starting the marker does not run it at once: otherwise "late" would come before "started" in
  // the log.
  engine::Dispatcher::Start(engine::DispatchPhase::Late, LateMarker());
  owner->StartRoutine(owner->AtEndOfFrame());
  testing_support::RunFrames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"started", "late", "end of frame"}));
}

TEST_F(RoutineTest, FixedStepWaitsResumeOncePerFixedStepAndNeverInAFrameWithoutOne) {
  int steps = 0;
  owner->StartRoutine(owner->CountFixedSteps(&steps));
  struct Case {
    float dt;
    int stepsAfter;  // fixed steps of 0.02 s so far
  } cases[] = {{0.04f, 2}, {0.04f, 4}, {0.01f, 4}, {0.01f, 5}, {0.0f, 5}, {0.1f, 10}};
  for (const Case& c : cases) {
    testing_support::RunFrames(1, c.dt);
    EXPECT_EQ(steps, c.stepsAfter) << c.dt;
  }
}

TEST_F(RoutineTest, NestedRoutineResumesItsCallerWhenItEnds) {
  int stage = 0;
  bool parentDone = false;
  owner->StartRoutine(owner->Parent(&stage, &parentDone));
  EXPECT_EQ(stage, 1) << "a started routine runs at once up to its first wait";
  EXPECT_FALSE(parentDone);
  testing_support::RunFrames(1);
  // The child's end and the parent's continuation fall in the same frame; the parent does not wait
  // for another one.
  EXPECT_EQ(stage, 2);
  EXPECT_TRUE(parentDone);
  EXPECT_EQ(engine::RoutineScheduler::RunningCountOf(owner), 0u);
}

TEST_F(RoutineTest, ConditionWaitsAreTestedOncePerFrameFromTheNextFrame) {
  bool flag = false, done = false;
  int tests = 0;
  owner->StartRoutine(owner->Until(&flag, &tests, &done));
  EXPECT_EQ(tests, 0);
  testing_support::RunFrames(3);
  EXPECT_EQ(tests, 3);
  flag = true;
  testing_support::RunFrames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(tests, 4);
}

TEST_F(RoutineTest, DisablingDeactivatingOrDestroyingTheOwnerEndsItsRoutines) {
  int counter = 0;
  auto run = [&] { return owner->StartRoutine(owner->Steps(&counter)); };

  run();
  owner->SetEnabled(false);
  // Read after the stop, because starting the routine has already raised the counter once.
  int at = counter;
  testing_support::RunFrames(2);
  EXPECT_EQ(counter, at) << "disabled";

  owner->SetEnabled(true);
  run();
  owner->sceneObject()->SetActive(false);
  at = counter;
  testing_support::RunFrames(2);
  EXPECT_EQ(counter, at) << "deactivated";
  EXPECT_FALSE(owner->StartRoutine(owner->Steps(&counter))) << "an inactive owner starts nothing";

  owner->sceneObject()->SetActive(true);
  run();
  // The owner goes with its object, so its pointer is not used after this line.
  scene.Destroy(owner->sceneObject());
  at = counter;
  testing_support::RunFrames(2);
  EXPECT_EQ(counter, at) << "destroyed";
  EXPECT_EQ(engine::RoutineScheduler::RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppingOneRoutineLeavesTheOthersAndSelfStopEndsAtTheNextWait) {
  int a = 0, b = 0, after = 0;
  engine::RoutineHandle ha = owner->StartRoutine(owner->Steps(&a));
  owner->StartRoutine(owner->Steps(&b));
  EXPECT_TRUE(ha.IsRunning());
  owner->StopRoutine(ha);
  EXPECT_FALSE(ha.IsRunning());
  testing_support::RunFrames(2);
  // Only the run at the start counted. The other routine has that one plus two frames, which makes
  // 3.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);

  owner->StopAllRoutines();
  // The routine stops itself during this very call, before the handle is returned, so the handle
  // must still come to report that it has ended.
  engine::RoutineHandle self = owner->StartRoutine(owner->StopsItself(&after));
  testing_support::RunFrames(2);
  EXPECT_EQ(after, 0);
  EXPECT_FALSE(self.IsRunning());
}
