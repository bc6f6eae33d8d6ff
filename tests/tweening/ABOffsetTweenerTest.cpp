// The corner-offset tweener: both corners in a straight line, no state, and
// an arrival event that may start it again.
#include "tweening/ABOffsetTweener.h"

#include <gtest/gtest.h>

#include "tweening/TweenerTestKit.h"

using namespace tween_test;
using Tweening::ABOffsetTweener;
using Tweening::ABState;

namespace {

// These tests move both corners of a stretched UI rectangle between two sets of margins. The
// anchors fill the parent and the size delta is zero, so the corner offsets start at zero, which
// is also end A. Margins are authored as left-top and right-bottom pairs; the tweener writes the
// first to the lower offset as it is and the second to the upper offset negated.
struct OffsetTest : ::testing::Test {
  Scheduler scheduler;
  engine::UIRect* rect = MakeObject("Banner")->AddComponent<engine::UIRect>();
  ABOffsetTweener* offsets = MakeObject("Banner Offsets")->AddComponent<ABOffsetTweener>();
  Events events;

  void SetUp() override {
    rect->anchorMin = glm::vec2(0.0f);
    rect->anchorMax = glm::vec2(1.0f);
    rect->sizeDelta = glm::vec2(0.0f);
    offsets->_objToTween = rect;
    offsets->_ALeftTop = glm::vec2(0.0f);
    offsets->_ARightBottom = glm::vec2(0.0f);
    offsets->_BLeftTop = glm::vec2(20.0f, 40.0f);
    offsets->_BRightBottom = glm::vec2(60.0f, 80.0f);
    events.Watch(*offsets);
  }
};

}  // namespace

TEST_F(OffsetTest, BothCornersMoveInAStraightLineToTheirTargets) {
  offsets->DoB();
  Seconds(0.5f);
  EXPECT_EQ(rect->OffsetMin(), glm::vec2(10.0f, 20.0f));
  // Half of (60, 80) with the sign turned, since a margin on the upper corner pulls it inwards.
  EXPECT_EQ(rect->OffsetMax(), glm::vec2(-30.0f, -40.0f)) << "the upper corner goes to minus right-bottom";
  Seconds(0.5f);
  EXPECT_EQ(rect->OffsetMin(), glm::vec2(20.0f, 40.0f));
  EXPECT_EQ(rect->OffsetMax(), glm::vec2(-60.0f, -80.0f));
  EXPECT_EQ(events.order, "B");
  EXPECT_EQ(offsets->CurrentState(), ABState::AState) << "this member never writes the state";
}

TEST_F(OffsetTest, ForcingSetsBothCornersWithoutEvents) {
  // A move to A is already under way, so if forcing left it running the following second would
  // record an A.
  offsets->DoA();
  offsets->ForceB();
  EXPECT_EQ(rect->OffsetMin(), glm::vec2(20.0f, 40.0f));
  Seconds(1.0f);
  EXPECT_EQ(events.order, "") << "forcing stopped the running transition too";
}

TEST_F(OffsetTest, AnArrivalEventMayStartItAgain) {
  engine::ReleaseList back;
  // The callback starts the way back while the arrival at B is still being handled; the later A
  // shows that this new move survives.
  back.Subscribe(offsets->BReached, [this] { offsets->DoA(); });
  offsets->DoB();
  Seconds(2.0f);
  EXPECT_EQ(events.order, "BA");
  EXPECT_EQ(rect->OffsetMin(), glm::vec2(0.0f));
}
