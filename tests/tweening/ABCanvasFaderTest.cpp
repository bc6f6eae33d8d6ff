// The fader: alpha, the object and the group's flags on the way in and out.
#include "tweening/ABCanvasFader.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tweening/TweenerTestKit.h"

using namespace tween_test;
using Tweening::ABCanvasFader;
using Tweening::ABState;
using Tweening::TweenType;

namespace {

// These tests drive a fader that moves a UI group's alpha between 0 at A and 1 at B, and switches
// the panel's active and interactive flags on the way. The fixture puts the fader on an object of
// its own, so switching the panel off does not stop it. A test sets fields, calls DoA, DoB or
// ForceA, steps the scheduler, then reads the group, the panel and the recorded event letters. A
// frame lasts 1/16 s.
struct FaderTest : ::testing::Test {
  Scheduler scheduler;
  engine::SceneObject* panel = MakeObject("Panel");
  engine::UIGroup* group = panel->AddComponent<engine::UIGroup>();
  ABCanvasFader* fader = MakeObject("Panel Fader")->AddComponent<ABCanvasFader>();
  Events events;

  void SetUp() override {
    fader->_cgGO = panel;
    fader->_cg = group;
    fader->_tweenType = TweenType::Lerp;
    group->interactable = false;
    group->alpha = 0.0f;  // the panel starts hidden
    events.Watch(*fader);
  }
};

}  // namespace

TEST_F(FaderTest, FadingInSetsTheStartAtOnceAndTheFlagsOnArrival) {
  fader->_enableInteractivityOnB = true;
  group->alpha = 0.4f;
  fader->DoB();
  // No frame has run yet, so alpha, the raycast block and the B flags must all be written inside
  // DoB itself.
  EXPECT_EQ(group->alpha, 0.0f) << "the opposite end at once";
  EXPECT_TRUE(group->blocksRaycasts) << "_blockStateB";
  EXPECT_TRUE(group->interactable) << "the B side's flags at the start";
  // Cleared by hand in mid-fade, so the check after arrival can only pass if the flags are applied
  // a second time.
  group->interactable = false;
  Seconds(0.5f);
  EXPECT_GT(group->alpha, 0.0f);
  EXPECT_LT(group->alpha, 1.0f);
  Seconds(0.5f);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(group->interactable) << "and again on arrival";
  EXPECT_EQ(fader->CurrentState(), ABState::BState);
  EXPECT_EQ(events.order, "B");
}

TEST_F(FaderTest, ForcingAppliesTheEndAndItsFlagsWithoutEventOrState) {
  fader->_disableGOOnA = true;
  fader->_disableInteractivityOnA = true;
  group->interactable = true;
  fader->DoB();
  Seconds(0.25f);
  fader->ForceA();
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(group->interactable);
  EXPECT_EQ(events.order, "");
  EXPECT_EQ(fader->CurrentState(), ABState::AState) << "unchanged from the start";
  // The fader's own object is still active here, so a fade left running would have raised alpha
  // again.
  Seconds(1.0f);
  EXPECT_EQ(group->alpha, 0.0f) << "forcing stopped the fade";
  EXPECT_EQ(events.order, "");
}

TEST_F(FaderTest, EachSideAppliesItsFlagsInItsOwnOrder) {
  // With all four flags of a side on, the last write to each property wins. A deactivates after
  // activating but turns interactivity on last, which gives inactive and interactable; B ends with
  // both off.
  struct Case {
    bool toA;
    bool expectActive, expectInteractable;
  } cases[] = {
      // A: activate, deactivate, make non-interactive, make interactive.
      {true, false, true},
      // B: activate, make interactive, deactivate, make non-interactive.
      {false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toA ? "arriving at A" : "arriving at B");
    fader->_enableGOOnA = fader->_disableGOOnA = fader->_enableInteractivityOnA = fader->_disableInteractivityOnA = true;
    fader->_enableGOOnB = fader->_disableGOOnB = fader->_enableInteractivityOnB = fader->_disableInteractivityOnB = true;
    if (c.toA) fader->DoA(); else fader->DoB();
    Seconds(1.0f);
    EXPECT_EQ(panel->activeSelf(), c.expectActive);
    EXPECT_EQ(group->interactable, c.expectInteractable);
    // Undoes the deactivation, so the next case starts from an active panel.
    panel->SetActive(true);
  }
}

TEST_F(FaderTest, MoveTowardsArrivesWithinTheToleranceAtTheExactAlpha) {
  fader->_tweenType = TweenType::MoveTowards;
  fader->_durationSpeedToB = 2.0f;  // alpha per second: 0.125 a frame
  fader->_tolerance = 0.2f;
  fader->DoB();
  Frames(6);  // 0.75: 0.25 short
  EXPECT_EQ(events.order, "");
  Frames(1);  // 0.875: within 0.2
  EXPECT_EQ(events.order, "B");
  EXPECT_EQ(group->alpha, 1.0f);
}

TEST_F(FaderTest, AnEaseItCannotDoFailsInTheUpdateAndKeepsTheLastAlpha) {
  // The exception reaches the scheduler's update, which logs it; alpha stays at the 0 that the
  // fade starts from.
  fader->_tweenType = TweenType::InOutBack;
  engine::LogCapture log;
  fader->DoB();
  Frames(3);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(events.order, "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Update] Unhandled ex:: TweenExt:: tween type 5 is not implemented"));
}

TEST_F(FaderTest, TheDelayHoldsTheStartOnTheChosenClock) {
  fader->_delayBeforeB = 0.5f;
  fader->_ignoreUpdateTimeScale = false;
  UpdateSys::UpdateSystem::SetTimeScale(0.5f);
  fader->DoB();
  // 15 frames at half speed count as 0.46875 s, still short of the 0.5 s delay.
  Seconds(0.9375f);
  EXPECT_EQ(group->alpha, 0.0f) << "half-speed scheduler delta: the delay lasts a second";
  // This makes two seconds in all: one for the delay and one left for the fade. On the scheduler's
  // clock the fade would get only half a second of progress in that time.
  Seconds(1.0625f);
  EXPECT_EQ(group->alpha, 1.0f) << "the fade itself runs on the runtime clock";
}
