// The scaler, told in full: delays, easings, loops, forcing, and the sound
// answers to bad numbers and to asking for the end it already rests at.
#include "tweening/ABScaler.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/log/Log.h"
#include "tweening/TweenerTestKit.h"

using namespace tween_test;
using Tweening::ABScaler;
using Tweening::ABState;
using Tweening::TweenType;

namespace {

// These tests scale a badge between 1 and 2 and pin down how the scaler's timing, events, state
// and running flag fit together. A test changes a few fields, starts or forces a transition, then
// steps frames of 1/16 s and reads the x scale. Fractions such as 9/16 are exact in floats, which
// is why many checks compare without a tolerance. Forcing raises events as well, so tests that
// force first clear the record.
struct ScalerTest : ::testing::Test {
  Scheduler scheduler;
  engine::SceneObject* target = MakeObject("Badge");
  ABScaler* scaler = MakeObject("Badge Scaler")->AddComponent<ABScaler>();
  Events events;

  // A = 1, B = 2 on every axis, Lerp, one second each way.
  void SetUp() override {
    scaler->_objToScale = target;
    scaler->_scaleA = glm::vec3(1.0f);
    scaler->_scaleB = glm::vec3(2.0f);
    scaler->_tweenType = TweenType::Lerp;
    scaler->_durationToA = 1.0f;
    scaler->_durationToB = 1.0f;
    target->localScale = glm::vec3(1.0f);
    events.Watch(*scaler);
  }
  float X() const { return target->localScale.x; }
};

}  // namespace

TEST_F(ScalerTest, ALerpAfterADelayJumpsToAThenArrivesAtBOnce) {
  scaler->_delayBeforeB = 0.5f;
  target->localScale = glm::vec3(7.0f);  // wherever it happens to be
  scaler->DoB();
  EXPECT_TRUE(scaler->IsRunning());
  Seconds(0.4375f);
  EXPECT_EQ(X(), 7.0f) << "nothing moves during the delay";
  Frames(1);  // 0.5 s: the first update after the delay
  EXPECT_EQ(X(), 1.0f) << "a timed transition starts from the opposite end";
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(X(), 1.5f);
  Seconds(0.4375f);
  EXPECT_EQ(events.order, "");
  // Counted in frames this is the 24th: eight for the delay and sixteen for the second of scaling.
  Frames(1);  // 1.5 s after DoB
  EXPECT_EQ(target->localScale, glm::vec3(2.0f));
  EXPECT_EQ(events.order, "B");
  EXPECT_EQ(scaler->CurrentState(), ABState::BState);
  EXPECT_FALSE(scaler->IsRunning());
  // A foreign value that any further write by the scaler would replace.
  target->localScale = glm::vec3(5.0f);
  Seconds(1.0f);
  EXPECT_EQ(X(), 5.0f) << "an arrived scaler has left the frame pass";
  EXPECT_EQ(events.order, "B");
}

// The easing leaves the range from 0 to 1 on both sides, so clamping its progress would flatten
// the dip and the overshoot checked here. Only the last value has to be exact.
TEST_F(ScalerTest, InOutBackOvershootsAndLandsExactly) {
  scaler->_tweenType = TweenType::InOutBack;
  scaler->DoB();
  Seconds(0.25f);
  EXPECT_LT(X(), 1.0f) << "dips below the start first";
  Seconds(0.5f);
  EXPECT_GT(X(), 2.0f) << "overshoots the end before the end";
  Seconds(0.25f);
  EXPECT_EQ(X(), 2.0f);
  EXPECT_EQ(events.order, "B");
}

TEST_F(ScalerTest, ACustomCurveGivesTheScaleItselfAndNeverBelowZero) {
  scaler->_tweenType = TweenType::CustomCurve;
  // Scales far from anything the curve gives, so a result that used them would stand out.
  scaler->_scaleA = glm::vec3(40.0f);
  scaler->_scaleB = glm::vec3(50.0f);
  // The curve is -1 + 4t: -0.5 at an eighth of a second, 2 at three quarters and 3 at the end.
  scaler->_customCurve = engine::Curve::Linear(0.0f, -1.0f, 1.0f, 3.0f);
  scaler->DoB();
  Seconds(0.125f);
  EXPECT_EQ(target->localScale, glm::vec3(0.0f)) << "the curve's -0.5 is raised to 0";
  Seconds(0.625f);
  EXPECT_EQ(target->localScale, glm::vec3(2.0f));
  Seconds(0.25f);
  EXPECT_EQ(target->localScale, glm::vec3(3.0f));
  EXPECT_EQ(events.order, "B");
}

TEST_F(ScalerTest, MoveTowardsStepsAtItsSpeedAndArrivesExactlyWithinTolerance) {
  scaler->_tweenType = TweenType::MoveTowards;
  scaler->_scaleB = glm::vec3(2.0f, 1.0f, 1.0f);  // one unit along x
  scaler->_durationToB = 0.5f;                     // scale units per second
  scaler->_sqrTolerance = 0.1f;
  scaler->DoB();
  // 0.5 a second is 0.03125 a frame, so four frames add 0.125.
  Frames(4);
  EXPECT_FLOAT_EQ(X(), 1.125f);
  Frames(17);  // 1.65625: 0.34375 short, squared 0.118, farther than the tolerance
  EXPECT_EQ(events.order, "");
  EXPECT_FLOAT_EQ(X(), 1.65625f);
  Frames(1);  // 0.3125 short, squared 0.098: within it
  EXPECT_EQ(events.order, "B");
  EXPECT_EQ(target->localScale, glm::vec3(2.0f, 1.0f, 1.0f)) << "the exact end is written, not 1.6875";
  EXPECT_FALSE(scaler->IsRunning());
}

TEST_F(ScalerTest, ALoopOfTwoPlaysThreeLegsThenRestsIdleWithItsStateUnchanged) {
  scaler->_loop = true;
  scaler->_loopCount = 2;
  scaler->DoB();
  EXPECT_EQ(scaler->LoopCount(), 2);
  // A turn is used up when a leg ends and the next begins: 2 falls to 1 at the first arrival, and
  // the legs played are the count plus one.
  Seconds(1.0f);
  EXPECT_EQ(events.order, "B");
  EXPECT_EQ(scaler->LoopCount(), 1);
  Seconds(1.0f);
  EXPECT_EQ(events.order, "BA");
  EXPECT_EQ(X(), 1.0f);
  Seconds(1.0f);
  EXPECT_EQ(events.order, "BAB");
  EXPECT_EQ(X(), 2.0f);
  EXPECT_EQ(scaler->CurrentState(), ABState::AState) << "loop turns never write the state";
  EXPECT_FALSE(scaler->IsRunning()) << "an idle scaler must not read as running";
  Seconds(2.0f);
  EXPECT_EQ(events.order, "BAB");
  EXPECT_EQ(X(), 2.0f);
}

TEST_F(ScalerTest, AnInfiniteLoopKeepsTurning) {
  scaler->_loop = true;
  scaler->_infiniteLoop = true;
  scaler->DoB();
  // Six legs of a second each, with no count set. The seventh has begun by now, so the Stop below
  // also shows that its event is dropped.
  Seconds(6.0f);
  EXPECT_EQ(events.order, "BABABA");
  EXPECT_TRUE(scaler->IsRunning());
  scaler->Stop();
  Seconds(2.0f);
  EXPECT_EQ(events.order, "BABABA");
  EXPECT_FALSE(scaler->IsRunning());
}

TEST_F(ScalerTest, ForcingAMidwayRaisesTheEventAndTheTransitionGoesOn) {
  scaler->DoB();
  Seconds(0.5f);
  scaler->ForceA();
  EXPECT_EQ(X(), 1.0f);
  EXPECT_EQ(events.order, "A");
  EXPECT_EQ(scaler->CurrentState(), ABState::AState);
  // The value comes from the elapsed time, not from the current scale: nine of sixteen frames give
  // 1 + 9/16, as if nothing had been forced.
  Frames(1);
  EXPECT_FLOAT_EQ(X(), 1.5625f) << "the timed transition to B goes on where its clock is";
  Seconds(0.5f);
  EXPECT_EQ(events.order, "AB");
}

TEST_F(ScalerTest, AskingForTheEndItRestsAtCompletesWithoutTheJump) {
  // Forcing writes the state as well as the scale, so the scaler now rests at B.
  scaler->ForceB();
  events.order.clear();
  scaler->DoB();
  Frames(1);
  EXPECT_EQ(X(), 2.0f) << "no jump to A and back";
  EXPECT_EQ(events.order, "B") << "completes on the first update";
  EXPECT_FALSE(scaler->IsRunning());

  // Interrupted half-way the documented jump stays: the call replaces a
  // running transition and starts from the opposite end.
  scaler->DoA();
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(X(), 1.5f);
  scaler->DoB();
  Frames(1);
  // One frame from A gives 1 + 1/16. Going on from the interrupted 1.5 would have given a larger
  // value.
  EXPECT_FLOAT_EQ(X(), 1.0625f) << "starts again from A";
}

TEST_F(ScalerTest, ABadDurationOrSpeedCompletesAtOnceWithAWarningNamingTheObject) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    TweenType type;
    float duration;
    bool warns;
  } cases[] = {
      {TweenType::Lerp, 0.0f, false},  // an authored "at once"
      {TweenType::Lerp, -1.0f, true},         {TweenType::Lerp, nan, true},
      {TweenType::InOutBack, inf, true},      {TweenType::CustomCurve, -2.0f, true},
      {TweenType::MoveTowards, 0.0f, true},   // a speed of 0 would never arrive
      {TweenType::MoveTowards, -3.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " with " + std::to_string(c.duration));
    // Puts the scaler back at A before each case. At rest at B, DoB would complete on the first
    // update whatever the duration, and the case would prove nothing.
    scaler->ForceA();
    events.order.clear();
    scaler->_tweenType = c.type;
    scaler->_durationToB = c.duration;
    // The curve ends at 2, the same as B's scale, so one expected value serves every type.
    scaler->_customCurve = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
    // A new capture for each case keeps the warning counts apart.
    engine::LogCapture log;
    scaler->DoB();
    Frames(1);
    EXPECT_EQ(X(), 2.0f);
    EXPECT_EQ(events.order, "B");
    EXPECT_EQ(scaler->CurrentState(), ABState::BState);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warns ? 1u : 0u);
    if (c.warns) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "_durationToB"));
      // The name is that of the object holding the scaler, not of the badge it scales.
      EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Badge Scaler"));
    }
  }
}

TEST_F(ScalerTest, TheSchedulerClockFollowsTheTimeScaleAndTheRuntimeClockDoesNot) {
  // Only the second scaler follows this: it has _ignoreUpdateTimeScale off, while the fixture's
  // keeps its default.
  UpdateSys::UpdateSystem::SetTimeScale(0.5f);
  ABScaler* scaled = MakeObject("Scaled")->AddComponent<ABScaler>();
  scaled->_objToScale = MakeObject("Scaled Target");
  scaled->_scaleA = glm::vec3(1.0f);
  scaled->_scaleB = glm::vec3(2.0f);
  scaled->_tweenType = TweenType::Lerp;
  scaled->_durationToB = 1.0f;
  scaled->_ignoreUpdateTimeScale = false;
  scaler->DoB();
  scaled->DoB();
  Seconds(1.0f);
  EXPECT_EQ(X(), 2.0f) << "runtime clock: one second";
  EXPECT_FLOAT_EQ(scaled->_objToScale->localScale.x, 1.5f) << "scheduler clock at half speed";
  Seconds(1.0f);
  EXPECT_EQ(scaled->_objToScale->localScale.x, 2.0f);
}

TEST_F(ScalerTest, RetargetingTheEndItHeadsForBendsTheRunningTransition) {
  scaler->DoB();
  Seconds(0.5f);
  // The rest of the move is rebased on the current value. If only the end were swapped, the scale
  // at 0.75 s would be 1 + 0.75 * 0.5 = 1.375 instead of 1.5.
  scaler->SetScaleB(glm::vec3(1.5f));  // from 1.5 to 1.5 for the rest of the second
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(X(), 1.5f);
  scaler->SetScaleA(glm::vec3(0.0f));  // not the end it heads for: no effect now
  Seconds(0.25f);
  EXPECT_EQ(X(), 1.5f);
  EXPECT_EQ(events.order, "B");
}

// Disabling in mid-transition keeps the scale reached so far and raises no arrival.
TEST_F(ScalerTest, DisablingLeavesTheFramePass) {
  scaler->DoB();
  Seconds(0.25f);
  scaler->SetEnabled(false);
  EXPECT_FALSE(scaler->IsRunning());
  const float x = X();
  Seconds(1.0f);
  EXPECT_EQ(X(), x);
  EXPECT_EQ(events.order, "");
}

// The two paths report differently: ForceA logs its own error during the call, while DoB fails in
// its first update, where the scheduler logs the exception. That makes two errors however many
// frames follow.
TEST_F(ScalerTest, AMissingTargetIsReportedAndNothingCrashes) {
  scaler->_objToScale = nullptr;
  engine::LogCapture log;
  scaler->ForceA();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ABScaler:: ForceA without an object to scale"));
  EXPECT_EQ(events.order, "");
  scaler->DoB();
  Frames(3);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u) << "one failing update, then dropped from the pass";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Update] Unhandled ex:: ABScaler:: no object to scale"));
}

TEST_F(ScalerTest, AnUnsupportedTypeFailsInTheUpdateAndKeepsTheLastValue) {
  scaler->_tweenType = static_cast<TweenType>(2);
  engine::LogCapture log;
  scaler->DoB();
  Frames(3);
  EXPECT_EQ(X(), 1.0f);
  EXPECT_EQ(events.order, "");
  // Three frames but one error: the first failing update takes the scaler out of the pass.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not implemented"));
}

// The step of 0.5 is used as given, not multiplied by a frame time, and the scale is written
// during the call without any frame. The new scale is also returned.
TEST_F(ScalerTest, MoveTowardsDirectlyTakesOneStep) {
  EXPECT_EQ(scaler->MoveTowardsDirectly(glm::vec3(1.0f, 1.0f, 3.0f), 0.5f), glm::vec3(1.0f, 1.0f, 1.5f));
  EXPECT_EQ(target->localScale, glm::vec3(1.0f, 1.0f, 1.5f));
}

TEST_F(ScalerTest, ACloneIsIdleAndHasItsOwnStreams) {
  // Cloned while running and with the fixture's subscriptions in place, so the copy would show it
  // if either were carried over.
  scaler->DoB();
  engine::SceneObject* copy = engine::Scene::Current().Clone(*scaler->sceneObject(), nullptr);
  ABScaler* twin = copy->GetComponent<ABScaler>();
  // A fatal check, because the lines after it dereference the pointer.
  ASSERT_NE(twin, nullptr);
  EXPECT_FALSE(twin->IsRunning());
  EXPECT_EQ(twin->AReached.SubscriberCount(), 0u);
  EXPECT_EQ(twin->_scaleB, glm::vec3(2.0f)) << "authored fields are copied";
}

TEST_F(ScalerTest, ASubscriberWhoRestartsItFromALoopTurnIsNotOverruled) {
  scaler->_loop = true;
  scaler->_infiniteLoop = true;
  engine::ReleaseList restart;
  bool once = false;
  restart.Subscribe(scaler->BReached, [&] {
    // Without this guard each arrival at B would start another leg and the scaler would never
    // rest.
    if (once) return;
    once = true;
    // Cleared before the restart, so the second arrival at B is the last. The loop's own turn,
    // which comes after the subscribers, must see that a new transition has begun and leave it
    // alone.
    scaler->_loop = false;
    scaler->DoB();  // once more towards B, and then rest
  });
  scaler->DoB();
  Seconds(1.0f);
  EXPECT_EQ(events.order, "B");
  Seconds(1.0f);
  EXPECT_EQ(X(), 2.0f) << "the restart won over the turn towards A";
  EXPECT_EQ(events.order, "BB");
  EXPECT_FALSE(scaler->IsRunning());
}
