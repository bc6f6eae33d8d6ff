// The curve rotator: the angle comes from the curve, the delay holds the
// start, and arrival raises its event then Complete.
#include "tweening/ABCurveRotatorZ.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "tweening/TweenerTestKit.h"

using namespace tween_test;
using Tweening::ABCurveRotatorZ;
using Tweening::ABState;

namespace {

// Swings a sign around z and checks its world angle, the tweener's state and the order of its
// events. The angle is the curve's value at the current position times a maximum, so the fixture's
// curve from 0 to 0.5 and its maximum of 40 give 0 degrees at A and 20 at B. The tests move time
// forward through the scheduler and read the angle back from the world rotation with this helper.
// In the event string B or A marks the arrival, and C the Complete that follows it.
float ZDegrees(const engine::SceneObject* o) {
  const glm::quat q = o->GetRotation();
  return glm::degrees(2.0f * std::atan2(q.z, q.w));
}

// The sign hangs under a parent turned by 30 degrees, so its world and local angles differ. A
// tweener that wrote the local angle would be 30 degrees off in the checks.
struct RotatorZTest : ::testing::Test {
  Scheduler scheduler;
  engine::SceneObject* parent = MakeObject("Sign Post");
  engine::SceneObject* sign = MakeObject("Sign", parent);
  ABCurveRotatorZ* swing = MakeObject("Sign Swing")->AddComponent<ABCurveRotatorZ>();
  Events events;

  void SetUp() override {
    parent->localRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
    swing->_target = sign;
    swing->_curve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 0.5f);
    swing->_maxAngle = 40.0f;
    swing->_duration = 1.0f;
    events.Watch(*swing);
  }
};

}  // namespace

TEST_F(RotatorZTest, TheWorldAngleIsTheCurveTimesTheMaximum) {
  swing->_delayBeforeB = 0.25f;
  swing->DoB();
  EXPECT_EQ(swing->CurrentState(), ABState::AState) << "the state being left";
  Seconds(0.25f);
  EXPECT_NEAR(ZDegrees(sign), 0.0f, 1e-4f) << "held at the start during the delay, whatever the parent";
  // Only the time after the delay counts: 0.5 s of a 1 s swing is position 0.5, where the curve
  // gives 0.25, and 0.25 * 40 is 10 degrees.
  Seconds(0.5f);
  EXPECT_NEAR(ZDegrees(sign), 10.0f, 1e-3f);
  Seconds(0.5f);
  EXPECT_NEAR(ZDegrees(sign), 20.0f, 1e-3f);
  EXPECT_EQ(events.order, "BC");
  EXPECT_EQ(swing->CurrentState(), ABState::BState);
}

TEST_F(RotatorZTest, ForcingTurnsAtOnceAndLeavesARunningSwingRunning) {
  swing->ForceB();
  EXPECT_NEAR(ZDegrees(sign), 20.0f, 1e-3f);
  EXPECT_EQ(swing->CurrentState(), ABState::BState);
  swing->DoA();
  Seconds(0.5f);
  // Turns the sign back to 20 degrees in mid-swing but leaves the swing's own progress alone, so
  // the half second that remains is enough to reach A. No event comes from the call itself.
  swing->ForceB();
  EXPECT_EQ(events.order, "");
  Seconds(0.5f);
  EXPECT_NEAR(ZDegrees(sign), 0.0f, 1e-3f) << "the swing to A went on";
  EXPECT_EQ(events.order, "AC");
}

TEST_F(RotatorZTest, MoveTowardsHoldsTheStartDuringTheDelayToo) {
  swing->_tweenType = Tweening::TweenType::MoveTowards;
  swing->ForceB();
  swing->_delayBeforeA = 0.5f;
  swing->DoA();
  // The delay of 0.5 s is 8 frames of 1/16 s. Looking after every frame catches a short overshoot
  // that a single check at the end of the delay would miss.
  for (int frame = 0; frame < 8; ++frame) {
    Frames(1);
    EXPECT_NEAR(ZDegrees(sign), 20.0f, 1e-3f) << "frame " << frame << ": no swing past B while it waits";
  }
  Seconds(1.0f);
  EXPECT_NEAR(ZDegrees(sign), 0.0f, 1e-3f);
  EXPECT_EQ(events.order, "AC");
}

TEST_F(RotatorZTest, ASwingOutAndBackPlaysThoughBothEndsShowTheSameAngle) {
  // Both ends of this curve are 0 and its middle is 1, so the sign goes out to 1 * 40 = 40 degrees
  // and returns. The angle alone cannot tell A from B here.
  swing->_curve = engine::Curve{engine::Keyframe{0.0f, 0.0f, 0.0f, 0.0f}, engine::Keyframe{0.5f, 1.0f, 0.0f, 0.0f},
                                engine::Keyframe{1.0f, 0.0f, 0.0f, 0.0f}};
  swing->ForceA();
  swing->DoB();
  Seconds(0.5f);
  EXPECT_NEAR(ZDegrees(sign), 40.0f, 1e-3f) << "out at mid-way";
  EXPECT_EQ(events.order, "");
  Seconds(0.5f);
  EXPECT_NEAR(ZDegrees(sign), 0.0f, 1e-3f) << "and back";
  EXPECT_EQ(events.order, "BC");
  // Now the swing rests at B, so the request ends within one frame and raises both events again
  // instead of playing the curve once more.
  swing->DoB();
  Frames(1);
  EXPECT_EQ(events.order, "BCBC") << "asked again for the end it rests at: arrives at once";
  EXPECT_NEAR(ZDegrees(sign), 0.0f, 1e-3f);
}

TEST_F(RotatorZTest, ACloneOfASwingRestingAtBPlaysItsWayToA) {
  swing->ForceB();
  // The clone keeps the original's target, which is why its swing shows on the same sign. At
  // position 0.5 the curve gives 0.25, thus 10 degrees.
  ABCurveRotatorZ* twin = engine::Scene::Current().Clone(*swing->sceneObject(), nullptr)->GetComponent<ABCurveRotatorZ>();
  ASSERT_NE(twin, nullptr);
  ASSERT_EQ(twin->CurrentState(), ABState::AState) << "a clone starts in A";
  twin->DoA();
  Seconds(0.5f);
  EXPECT_NEAR(ZDegrees(sign), 10.0f, 1e-3f) << "half way back, not at A at once";
}
