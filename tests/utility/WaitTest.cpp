// The shared wait instructions: how long each waits, and that many routines
// can wait on one at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/runtime/Dispatcher.h"
#include "engine/runtime/Time.h"
#include "support/Frames.h"
#include "utility/Wait.h"

using testing_support::RunFrames;
using Utility::Wait;

namespace {

// Routines of the host and of the dispatcher write here, which makes their order comparable. It
// outlives each test, so SetUp empties it.
std::vector<std::string> g_log;

class Host : public engine::Component {
  ENGINE_COMPONENT(Host)
 public:
  // The coroutine keeps a reference and a pointer, not copies, so the instruction and the frame
  // counter must both outlive the wait.
  template <class Awaitable>
  engine::Routine Await(const Awaitable& wait, std::int64_t* frame) {
    co_await wait;
    *frame = engine::Time::frameCount();
    g_log.push_back("resumed");
  }
};

engine::MicroRoutine FixedMarker() {
  for (;;) {
    g_log.push_back("fixed step");
    co_await engine::NextPhase{};
  }
}

class WaitTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  void TearDown() override { engine::Scene::Current().Clear(); }
  Host* host = engine::Scene::Current().CreateObject("host")->AddComponent<Host>();
};

}  // namespace

TEST_F(WaitTest, TimedWaitsLastTheirSecondsOfGameTime) {
  struct Case {
    // A reference, so that both routines below wait on the very same object.
    const engine::WaitSeconds& wait;
    // The wait divided by the frame length: 0.1 s gives 2, 0.25 s gives 5, 1 s gives 20.
    std::int64_t frame;  // frames of 0.05 s
  } cases[] = {{Wait::PointOneSecond, 2}, {Wait::QuarterOfSecond, 5}, {Wait::HalfSecond, 10}, {Wait::OneSecond, 20}};
  std::int64_t resumed[4] = {-1, -1, -1, -1};
  std::int64_t resumedAgain[4] = {-1, -1, -1, -1};
  for (int i = 0; i < 4; ++i) {
    host->StartRoutine(host->Await(cases[i].wait, &resumed[i]));
    host->StartRoutine(host->Await(cases[i].wait, &resumedAgain[i]));  // the same instruction, twice at once
  }
  // Five frames more than the longest wait; a routine that never resumed would leave its -1
  // behind.
  RunFrames(25, 0.05f);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(resumed[i], cases[i].frame) << i;
    EXPECT_EQ(resumedAgain[i], cases[i].frame) << i;
  }
}

TEST_F(WaitTest, ForFixedUpdateResumesAfterTheNextFixedStepsRoutines) {
  engine::Dispatcher::Start(engine::DispatchPhase::FixedStep, FixedMarker());
  std::int64_t frame = -1;
  host->StartRoutine(host->Await(Wait::ForFixedUpdate, &frame));
  RunFrames(1, 0.01f);  // half a fixed step: none runs
  EXPECT_EQ(frame, -1);
  // This second 0.01 s completes one fixed step, in which the marker logs once and the waiting
  // routine then resumes.
  RunFrames(1, 0.01f);
  EXPECT_EQ(frame, 2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"fixed step", "resumed"}));
}

TEST_F(WaitTest, ForEndOfFrameResumesInTheFrameItBeganIn) {
  // A whole frame passes before the wait begins, so frame 2 is the first whose end the routine can
  // meet.
  RunFrames(1);
  std::int64_t frame = -1;
  host->StartRoutine(host->Await(Wait::ForEndOfFrame, &frame));
  RunFrames(1);
  EXPECT_EQ(frame, 2) << "started between frames: the end of the next one";
}
