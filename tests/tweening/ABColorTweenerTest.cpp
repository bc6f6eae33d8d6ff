// The colour tweener: per-channel steps, exact arrival, and an arrival event
// that may start it again.
#include "tweening/ABColorTweener.h"

#include <gtest/gtest.h>

#include "tweening/TweenerTestKit.h"

using namespace tween_test;
using Tweening::ABColorTweener;
using Tweening::ABState;
using Tweening::TweenType;

namespace {

// These tests tint an image from opaque black to a red-orange and check when the tweener counts as
// arrived. SetUp puts the image at A's colour, so each DoB starts from a known value. Updates come
// from the scheduler in steps of 1/16 s, and arrivals are read as letters in the shared event
// record.
struct ColourTest : ::testing::Test {
  Scheduler scheduler;
  engine::UIImage* image = MakeObject("Icon")->AddComponent<engine::UIImage>();
  ABColorTweener* tint = MakeObject("Icon Tint")->AddComponent<ABColorTweener>();
  Events events;

  void SetUp() override {
    tint->_graphicToTween = image;
    tint->_aColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    tint->_bColor = glm::vec4(1.0f, 0.25f, 0.0f, 1.0f);
    image->color = tint->_aColor;
    events.Watch(*tint);
  }
};

}  // namespace

// Red has 1.0 to go and green 0.25, so at 0.125 a frame green is done after two frames and red
// after eight. The seventh frame leaves red at 0.875 and must raise nothing.
TEST_F(ColourTest, MoveTowardsArrivesOnlyWhenEveryChannelMatches) {
  tint->_tweenType = TweenType::MoveTowards;
  tint->_durationSpeed = 2.0f;  // 0.125 a frame on each channel
  tint->DoB();
  Frames(2);
  EXPECT_EQ(image->color, glm::vec4(0.25f, 0.25f, 0.0f, 1.0f)) << "green is there, red is not";
  EXPECT_EQ(events.order, "");
  Frames(5);
  EXPECT_EQ(events.order, "");
  Frames(1);
  EXPECT_EQ(image->color, tint->_bColor);
  EXPECT_EQ(events.order, "B");
  EXPECT_EQ(tint->CurrentState(), ABState::BState);
}

TEST_F(ColourTest, LerpArrivesExactlyAtTheEndOfItsDuration) {
  tint->_tweenType = TweenType::Lerp;
  tint->_durationSpeed = 0.5f;
  tint->DoB();
  // Seven of the eight frames that make up 0.5 s; the next one lands on the end exactly.
  Seconds(0.4375f);
  EXPECT_EQ(events.order, "");
  Frames(1);
  EXPECT_EQ(events.order, "B");
  EXPECT_EQ(image->color, tint->_bColor);
}

TEST_F(ColourTest, AnArrivalEventMayStartItAgain) {
  tint->_tweenType = TweenType::Lerp;
  engine::ReleaseList pingPong;
  // DoA runs inside the arrival callback, while the tweener is still finishing its move to B, so
  // the clean-up of the old transition must not remove the new one.
  pingPong.Subscribe(tint->BReached, [this] { tint->DoA(); });
  tint->DoB();
  Seconds(2.0f);
  EXPECT_EQ(events.order, "BA") << "the new transition is not cancelled by the old one leaving the pass";
  EXPECT_EQ(image->color, tint->_aColor);
}

TEST_F(ColourTest, ForcingRaisesTheEventButKeepsTheState) {
  tint->DoB();
  Frames(2);
  tint->ForceB();
  EXPECT_EQ(image->color, tint->_bColor);
  EXPECT_EQ(events.order, "B");
  // The state stays at A although the colour and the event say B, so a caller cannot use it to
  // tell that a force took place.
  EXPECT_EQ(tint->CurrentState(), ABState::AState);
  Seconds(1.0f);
  EXPECT_EQ(events.order, "B") << "forcing stopped it";
}
