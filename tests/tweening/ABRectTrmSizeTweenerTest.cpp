// The size tweener: sizes kept on their anchors, proximity arrival, loops.
#include "tweening/ABRectTrmSizeTweener.h"

#include <gtest/gtest.h>

#include "tweening/TweenerTestKit.h"

using namespace tween_test;
using Tweening::ABRectTrmSizeTweener;
using Tweening::ABState;
using Tweening::TweenType;

namespace {

// These tests resize a background whose anchors stretch across its parent's width but meet at one
// height. Its real size is therefore the parent's 400 plus the width delta, and the height delta
// alone, so the tweener has to convert target sizes into deltas. Each test forces or plays the
// size between heights 0 and 120 and reads the rectangle, the events and the state.
struct SizeTest : ::testing::Test {
  Scheduler scheduler;
  engine::UIRect* parent = MakeObject("Panel")->AddComponent<engine::UIRect>();
  engine::UIRect* rect = nullptr;
  ABRectTrmSizeTweener* sizer = MakeObject("Panel Sizer")->AddComponent<ABRectTrmSizeTweener>();
  Events events;

  void SetUp() override {
    // The parent's width feeds the child's size through the anchors: 400 + 0 = 400 across, and 0 +
    // 120 = 120 in height.
    parent->sizeDelta = glm::vec2(400.0f, 200.0f);
    rect = MakeObject("Background", parent->sceneObject())->AddComponent<engine::UIRect>();
    rect->anchorMin = glm::vec2(0.0f, 0.5f);  // stretched across the parent's width
    rect->anchorMax = glm::vec2(1.0f, 0.5f);
    sizer->_objToResize = rect;
    sizer->_sizeA = glm::vec2(400.0f, 0.0f);
    sizer->_sizeB = glm::vec2(400.0f, 120.0f);
    sizer->_tweenType = TweenType::Lerp;
    sizer->_durationToA = sizer->_durationToB = 1.0f;
    events.Watch(*sizer);
  }
};

}  // namespace

TEST_F(SizeTest, ForcingSetsTheSizeOnTheCurrentAnchorsAndArrives) {
  sizer->ForceB();
  EXPECT_EQ(rect->RectSize(), glm::vec2(400.0f, 120.0f));
  EXPECT_EQ(rect->sizeDelta, glm::vec2(0.0f, 120.0f)) << "the width comes from the stretched anchors";
  EXPECT_EQ(events.order, "B");
  EXPECT_EQ(sizer->CurrentState(), ABState::BState);
}

TEST_F(SizeTest, ArrivingNearTheEndWritesTheExactSize) {
  sizer->ForceA();
  // ForceA raised an A of its own, which must not count in the checks below.
  events.order.clear();
  sizer->_tweenType = TweenType::MoveTowards;
  sizer->_durationToB = 48.0f;   // 3 px a frame
  // Compared with the squared distance: 6 px short gives 36, which is too far, and 3 px short
  // gives 9, which arrives.
  sizer->_sqrTolerance = 25.0f;  // within 5 px
  sizer->DoB();
  Frames(38);
  EXPECT_EQ(rect->RectSize(), glm::vec2(400.0f, 114.0f));
  EXPECT_EQ(events.order, "") << "6 px short";
  Frames(1);
  EXPECT_EQ(events.order, "B") << "3 px short: within 5";
  EXPECT_EQ(rect->RectSize(), glm::vec2(400.0f, 120.0f)) << "and the exact end is written";
}

// The count is the number of turns after the first leg, so 1 gives one leg to B and one back to A,
// and then rest.
TEST_F(SizeTest, ALoopOfOnePlaysTwoLegsThenRests) {
  sizer->_loop = true;
  sizer->_loopCount = 1;
  sizer->ForceA();
  events.order.clear();
  sizer->DoB();
  Seconds(2.0f);
  EXPECT_EQ(events.order, "BA");
  EXPECT_FALSE(sizer->IsRunning());
  EXPECT_EQ(sizer->CurrentState(), ABState::AState) << "loop turns leave the state as it was";
  Seconds(2.0f);
  EXPECT_EQ(events.order, "BA");
  EXPECT_EQ(rect->RectSize(), glm::vec2(400.0f, 0.0f));
}
