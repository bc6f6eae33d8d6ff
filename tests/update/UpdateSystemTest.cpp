/*
 * Drives the scheduler with real engine frames and checks its four passes: who is called, with
 * what delta, and what happens when objects start, stop, throw or die along the way. Starts and
 * stops are requests that a pass takes up when it next begins, and most of the edge cases follow
 * from that delay. The tests register recorders, run frames and read the recorded calls per pass.
 * The scheduler, its clock and its time scale are static, so clock checks compare with an earlier
 * reading and the scale is reset around the tests that use the guard.
 */
#include "update/UpdateSystem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/runtime/Dispatcher.h"
#include "engine/frame/Runtime.h"
#include "update/Recorder.h"

namespace {

using UpdateSys::UpdateSystem;
using namespace update_test;

// One fixed step per frame, so every frame runs each of the four passes once.
constexpr float kDt = 0.02f;

// The default delta gives one fixed step; a test that passes another delta has to work out its own
// number of steps.
void Frame(float dt = kDt) { engine::Runtime::Get().RunFrame(dt); }

// Starts the scheduler (idempotent) and restores the scale afterwards.
struct Scheduler {
  Scheduler() {
    UpdateSystem::Init();
    UpdateSystem::SetTimeScale(1.0f);
  }
  // As a destructor this also runs when a fatal assertion leaves the test early, so a changed
  // scale does not leak into the next test.
  ~Scheduler() { UpdateSystem::SetTimeScale(1.0f); }
};

TEST(UpdateSystem, LastOfStartAndStopBeforeThePassWins) {
  Scheduler scheduler;
  struct Case {
    const char* name;
    bool registeredBefore;
    bool startFirst;  // Start then Stop, or Stop then Start
    int expectedCalls;
  };
  const Case cases[] = {{"start, stop on a new object", false, true, 0},
                        {"stop, start on a new object", false, false, 1},
                        {"start, stop on a registered object", true, true, 0},
                        {"stop, start on a registered object", true, false, 1}};
  for (const Case& c : cases) {
    for (int p = 0; p < kPassCount; ++p) {
      const Pass pass = static_cast<Pass>(p);
      SCOPED_TRACE(std::string(c.name) + " in the " + PassName(pass) + " pass");
      // A new recorder for each combination of case and pass. It leaves the scheduler by being
      // destroyed at the end of the round.
      Recorder r;
      if (c.registeredBefore) {
        Start(pass, r);
        Frame();
        // Forgets the call made by the registering frame, so the count below covers just the frame
        // after the start and stop.
        r.calls = {};
      }
      if (c.startFirst) {
        Start(pass, r);
        Stop(pass, r);
      } else {
        Stop(pass, r);
        Start(pass, r);
      }
      Frame();
      EXPECT_EQ(r.calls[pass], c.expectedCalls);
    }
  }
}

TEST(UpdateSystem, ObjectStartedTwiceIsCalledOncePerPass) {
  Scheduler scheduler;
  Recorder r;
  StartAll(r);
  StartAll(r);
  Frame();
  StartAll(r);  // again while registered
  Frame();
  // Three rounds of starts but two frames, hence two calls: neither a repeated pending start nor a
  // start while registered adds another.
  for (int p = 0; p < kPassCount; ++p) EXPECT_EQ(r.calls[p], 2) << PassName(static_cast<Pass>(p));
}

TEST(UpdateSystem, ObjectStoppedDuringThePassBeforeItIsReachedIsStillCalledThenNoMore) {
  Scheduler scheduler;
  for (int p = 0; p < kPassCount; ++p) {
    const Pass pass = static_cast<Pass>(p);
    SCOPED_TRACE(PassName(pass));
    // Each stops the other, so whichever comes first stops one not yet reached.
    Recorder a, b;
    a.hook[pass] = [&] { Stop(pass, b); };
    b.hook[pass] = [&] { Stop(pass, a); };
    Start(pass, a);
    Start(pass, b);
    // Whichever runs first asks for the other's removal, but the request waits for the next run of
    // the pass. The other is therefore still called, and in turn stops the first. Both end with
    // one call, and both are gone in the following frame.
    Frame();
    EXPECT_EQ(a.calls[pass], 1);
    EXPECT_EQ(b.calls[pass], 1);
    Frame();
    EXPECT_EQ(a.calls[pass], 1);
    EXPECT_EQ(b.calls[pass], 1);
  }
}

TEST(UpdateSystem, StartDuringTheFramePassReachesTheLaterPassesOfTheSameFrameAndItselfNextFrame) {
  Scheduler scheduler;
  Recorder starter, late;
  starter.hook[kFrame] = [&] {
    // The hook runs in every frame, so the count limits the start to the first one. This relies on
    // the call being counted before the hook runs.
    if (starter.calls[kFrame] == 1) StartAll(late);
  };
  UpdateSystem::StartUpdate(&starter);
  Frame();
  // The second and late passes come after the frame pass in this frame; the
  // fixed steps and the frame pass itself have already run.
  EXPECT_EQ(late.calls[kFrame], 0);
  EXPECT_EQ(late.calls[kSecond], 1);
  EXPECT_EQ(late.calls[kFixed], 0);
  EXPECT_EQ(late.calls[kLate], 1);
  Frame();
  // In the second frame the object gets its first call from the two passes it had missed.
  EXPECT_EQ(late.calls[kFrame], 1);
  EXPECT_EQ(late.calls[kFixed], 1);
}

TEST(UpdateSystem, EveryPassGetsTheScaledDeltaAndOnlyTheFramePassMovesTheClock) {
  Scheduler scheduler;
  struct Case {
    float scale;
    float frameDt;
  };
  const Case cases[] = {{1.0f, 0.016f}, {0.5f, 0.016f}, {0.0f, 0.016f}, {2.0f, 0.04f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale) + ", frame " + std::to_string(c.frameDt));
    UpdateSystem::SetTimeScale(c.scale);
    Recorder r;
    float clockSeenInFramePass = -1.0f;
    // Written anew in each frame, so the value compared below comes from the second one, after the
    // registering frame.
    r.hook[kFrame] = [&] { clockSeenInFramePass = UpdateSystem::TimeTotal(); };
    StartAll(r);
    Frame(c.frameDt);  // registers
    r.calls = {};
    const float before = UpdateSystem::TimeTotal();
    Frame(c.frameDt);
    // For example, scale 0.5 with a frame of 0.016 gives 0.008, and scale 2 with 0.04 gives 0.08.
    const float dt = c.frameDt * c.scale;
    EXPECT_EQ(UpdateSystem::TimeTotal(), before + dt);
    EXPECT_EQ(clockSeenInFramePass, before + dt) << "the clock moves before the callbacks";
    // The fixed pass is left out here: a frame of 0.016 is shorter than the fixed step of 0.02, so
    // whether a step falls into it depends on the time left over from earlier frames.
    EXPECT_EQ(r.calls[kFrame], 1);
    EXPECT_EQ(r.calls[kSecond], 1);
    EXPECT_EQ(r.calls[kLate], 1);
    EXPECT_EQ(r.lastDelta[kFrame], dt);
    EXPECT_EQ(r.lastDelta[kSecond], dt);
    EXPECT_EQ(r.lastDelta[kLate], dt);
  }
}

TEST(UpdateSystem, FixedStepsGetTheScaledStepAndDoNotMoveTheClock) {
  Scheduler scheduler;
  for (float scale : {1.0f, 0.5f, 0.0f}) {
    SCOPED_TRACE(scale);
    UpdateSystem::SetTimeScale(scale);
    Recorder r;
    UpdateSystem::StartFixedUpdate(&r);
    Frame();
    r.calls = {};
    const float before = UpdateSystem::TimeTotal();
    Frame(0.1f);  // five fixed steps, one frame cycle
    EXPECT_EQ(r.calls[kFixed], 5);
    EXPECT_EQ(r.lastDelta[kFixed], 0.02f * scale);
    // At scale 0.5 the five steps get 0.01 each, and the clock moves by 0.05 once, for the frame.
    // If the steps moved it too, it would advance by 0.1.
    EXPECT_EQ(UpdateSystem::TimeTotal(), before + 0.1f * scale);
  }
}

TEST(UpdateSystem, ThrowingObjectIsLoggedOnceAndDroppedFromThatPassOnly) {
  Scheduler scheduler;
  // Indexed by pass, so the order must match the Pass values. The frame and second passes share
  // one tag.
  const char* tags[] = {"[Update] Unhandled ex:: ", "[Update] Unhandled ex:: ", "[FixedUpdate] Unhandled ex:: ",
                        "[LateUpdate] Unhandled ex:: "};
  for (int p = 0; p < kPassCount; ++p) {
    const Pass pass = static_cast<Pass>(p);
    SCOPED_TRACE(PassName(pass));
    // One healthy object is started before the failing one and one after it, so a throw that ended
    // the pass early would show on one of them.
    Recorder failing, before, after;
    failing.throws[pass] = true;
    StartAll(before);
    StartAll(failing);
    StartAll(after);
    engine::LogCapture log;
    Frame();
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
    const std::string expected = std::string(tags[p]) + "boom in " + PassName(pass) + " Stack: ";
    EXPECT_EQ(log.Entries()[0].message.rfind(expected, 0), 0u) << log.Entries()[0].message;
    EXPECT_NE(log.Entries()[0].message.find("std::runtime_error"), std::string::npos);
    // With the frame above this makes four in total: the healthy objects reach 4 calls, while the
    // failing one stays at 1 in this pass.
    for (int f = 0; f < 3; ++f) Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(failing.calls[pass], 1);
    EXPECT_EQ(before.calls[pass], 4);
    EXPECT_EQ(after.calls[pass], 4);
    for (int other = 0; other < kPassCount; ++other)
      if (other != p) {
        EXPECT_EQ(failing.calls[other], 4) << "other passes keep it: " << other;
      }
  }
}

TEST(UpdateSystem, StartAfterAFailureBeforeTheNextRunCancelsTheDrop) {
  Scheduler scheduler;
  Recorder r;
  r.throws[kFrame] = true;
  r.hook[kFrame] = [&] { UpdateSystem::StartUpdate(&r); };  // from inside the failing call
  UpdateSystem::StartUpdate(&r);
  engine::LogCapture log;
  Frame();
  Frame();
  r.throws[kFrame] = false;
  r.hook[kFrame] = nullptr;
  Frame();
  // The first two frames call it and log an error each, and the third calls it without one.
  // Without the restart from the hook it would have been dropped after the first frame.
  EXPECT_EQ(r.calls[kFrame], 3);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);

  // Started again after the drop took effect, it comes back.
  Recorder dropped;
  dropped.throws[kFrame] = true;
  UpdateSystem::StartUpdate(&dropped);
  Frame();
  // The drop takes effect before this frame's calls, so the count stays at 1.
  Frame();
  EXPECT_EQ(dropped.calls[kFrame], 1);
  dropped.throws[kFrame] = false;
  UpdateSystem::StartUpdate(&dropped);
  Frame();
  EXPECT_EQ(dropped.calls[kFrame], 2);
}

TEST(UpdateSystem, NonStandardExceptionIsLoggedAndDropped) {
  Scheduler scheduler;
  Recorder r;
  r.hook[kLate] = [] { throw 42; };
  UpdateSystem::StartLateUpdate(&r);
  engine::LogCapture log;
  Frame();
  Frame();
  EXPECT_EQ(r.calls[kLate], 1);
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
  // An int carries no message text, so the tag and the stack label are looked for separately and
  // nothing is required of what stands between them.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[LateUpdate] Unhandled ex:: "));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, " Stack: "));
}

TEST(UpdateSystem, ObjectDestroyedDuringThePassIsNeverReached) {
  Scheduler scheduler;
  for (int p = 0; p < kPassCount; ++p) {
    const Pass pass = static_cast<Pass>(p);
    SCOPED_TRACE(PassName(pass));
    // Each destroys the other; a pass that reached the destroyed one would
    // call through a dead object (and count it).
    std::optional<Recorder> a(std::in_place), b(std::in_place);
    int total = 0;
    a->hook[pass] = [&] {
      ++total;
      b.reset();
    };
    b->hook[pass] = [&] {
      ++total;
      a.reset();
    };
    Start(pass, *a);
    Start(pass, *b);
    Frame();
    EXPECT_EQ(total, 1);
    EXPECT_NE(a.has_value(), b.has_value());
    // A fresh object in the dead one's storage must not inherit its registration.
    std::optional<Recorder>& dead = a.has_value() ? b : a;
    std::optional<Recorder>& survivor = a.has_value() ? a : b;
    // The old hook would destroy the other object again, and that is about to be the fresh one, so
    // it is replaced before the next frame.
    survivor->hook[pass] = [&] { ++total; };
    dead.emplace();
    Frame();
    EXPECT_EQ(total, 2) << "the survivor is still registered";
    EXPECT_EQ(dead->calls[pass], 0);
    a.reset();
    b.reset();
  }
}

TEST(UpdateSystem, DestroyedObjectLeavesEverySetSoANewObjectAtItsAddressIsNotCalled) {
  Scheduler scheduler;
  struct Case {
    const char* name;
    bool registerFirst;  // let a frame register it before it is destroyed
    bool stopFirst;      // stop it before it is destroyed
  };
  const Case cases[] = {{"pending insert", false, false},
                        {"registered", true, false},
                        {"pending remove", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<Recorder> r(std::in_place);
    StartAll(*r);
    if (c.registerFirst) Frame();
    // No frame runs between these stops and the destruction, so the removals are still waiting
    // when the object dies.
    if (c.stopFirst)
      for (int p = 0; p < kPassCount; ++p) Stop(static_cast<Pass>(p), *r);
    r.reset();
    r.emplace();  // same storage, same address, never registered
    Frame();
    Frame();
    EXPECT_EQ(r->calls, (std::array<int, kPassCount>{}));
  }
}

TEST(UpdateSystem, InitTwiceStillRunsEachPassOncePerFrame) {
  Scheduler scheduler;
  UpdateSystem::Init();
  Recorder r;
  StartAll(r);
  Frame();
  r.calls = {};
  const float before = UpdateSystem::TimeTotal();
  Frame();
  // Had the second Init hooked the passes up again, the clock would move by 0.04 here and each
  // count would be 2.
  EXPECT_EQ(UpdateSystem::TimeTotal(), before + kDt);
  for (int p = 0; p < kPassCount; ++p) EXPECT_EQ(r.calls[p], 1) << PassName(static_cast<Pass>(p));
}

TEST(UpdateSystem, RegistrationsBeforeInitWaitUntilTheFirstFrameAfterIt) {
  // The test needs a scheduler that has not been started. A handler in the late phase is taken as
  // the sign that one is running, for instance when another test in the same process has called
  // Init.
  if (engine::Dispatcher::Count(engine::DispatchPhase::Late) > 0)
    GTEST_SKIP() << "the scheduler already runs in this process";
  // The Scheduler guard is not used here, because its constructor would already call Init.
  Recorder r;
  StartAll(r);
  const float before = UpdateSystem::TimeTotal();
  Frame();
  EXPECT_EQ(r.calls, (std::array<int, kPassCount>{}));
  EXPECT_EQ(UpdateSystem::TimeTotal(), before);
  UpdateSystem::Init();
  // The starts made before Init were kept, so the first frame after it runs all four passes
  // without another start.
  Frame();
  for (int p = 0; p < kPassCount; ++p) EXPECT_EQ(r.calls[p], 1) << PassName(static_cast<Pass>(p));
}

}  // namespace
