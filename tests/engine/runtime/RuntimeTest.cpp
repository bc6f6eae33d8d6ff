// Step hooks of the frame: added once when asked so, and safe to add while
// their own step runs.
#include "engine/frame/Runtime.h"

#include <gtest/gtest.h>

#include "engine/world/World.h"
#include "support/Frames.h"

using engine::FrameStep;
using engine::Runtime;

namespace {

// Hooks that count their runs in the test's world: a plain function, as
// AddStepHookOnce takes.
struct HookRuns {
  int count = 0;
};
void CountRun() { ++engine::World::Current().Get<HookRuns>().count; }
int Runs() { return engine::World::Current().Get<HookRuns>().count; }

class RuntimeTest : public ::testing::Test {
 protected:
  // Nothing else of the engine hooks into these steps.
  void TearDown() override {
    Runtime::Get().ClearStepHooks(FrameStep::Late);
    Runtime::Get().ClearStepHooks(FrameStep::EndOfFrame);
  }
};

}  // namespace

TEST_F(RuntimeTest, AHookAddedOnceIsAddedOncePerStep) {
  Runtime& runtime = Runtime::Get();
  EXPECT_TRUE(runtime.AddStepHookOnce(FrameStep::EndOfFrame, &CountRun));
  EXPECT_FALSE(runtime.AddStepHookOnce(FrameStep::EndOfFrame, &CountRun));
  EXPECT_TRUE(runtime.AddStepHookOnce(FrameStep::Late, &CountRun)) << "each step has its own hooks";
  testing_support::RunFrames(2);
  EXPECT_EQ(Runs(), 4);
}

TEST_F(RuntimeTest, HooksAddedWhileTheirStepRunsAreCalledInThatStep) {
  Runtime& runtime = Runtime::Get();
  bool added = false;
  runtime.AddStepHook(FrameStep::Late, [&] {
    if (added) return;
    added = true;
    // Enough to outgrow any small buffer the running hook might sit in.
    for (int i = 0; i < 64; ++i) runtime.AddStepHook(FrameStep::Late, &CountRun);
  });
  testing_support::RunFrames(1);
  EXPECT_EQ(Runs(), 64);
  testing_support::RunFrames(1);
  EXPECT_EQ(Runs(), 128);
}
