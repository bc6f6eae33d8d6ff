// The anchored mover: a UI rectangle's anchored position between two ends.
#include "tweening/ABAnchoredMover.h"

#include <gtest/gtest.h>

#include "tweening/TweenerTestKit.h"

using namespace tween_test;
using Tweening::ABAnchoredMover;
using Tweening::ABState;
using Tweening::TweenType;

TEST(ABAnchoredMover, MoveTowardsStepsAtItsSpeedAndEndsExactlyOnItsEnd) {
  Scheduler scheduler;
  engine::UIRect* rect = MakeObject("Toast")->AddComponent<engine::UIRect>();
  auto* mover = MakeObject("Toast Mover")->AddComponent<ABAnchoredMover>();
  mover->_objToMove = rect;
  mover->_initialA = glm::vec3(0.0f, -100.0f, 7.0f);  // z is not used
  mover->_destinationB = glm::vec3(0.0f, 100.0f, 0.0f);
  mover->_movementSpeed = 800.0f;  // 50 px a frame
  // Compared with a squared distance, so 100 stands for 10 px.
  mover->_sqrTolerance = 100.0f;   // within 10 px
  Events events;
  events.Watch(*mover);
  mover->ForceA();
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(0.0f, -100.0f));
  // Forcing an end raises that end's event here, unlike in the sprite fader.
  EXPECT_EQ(events.order, "A");
  mover->DoB();
  EXPECT_TRUE(mover->IsRunning());
  // From -100, three steps of 50 px reach 50. That is still 50 px short and outside the tolerance,
  // so the mover runs on; the fourth step lands on 100 and raises B.
  Frames(3);
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(0.0f, 50.0f));
  Frames(1);
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(0.0f, 100.0f));
  EXPECT_EQ(events.order, "AB");
  EXPECT_EQ(mover->CurrentState(), ABState::BState);
  EXPECT_FALSE(mover->IsRunning());

  // With the rectangle gone, ForceA must return before it raises its event, so the order stays
  // "AB" and gains no second A.
  mover->_objToMove = nullptr;
  mover->ForceA();
  EXPECT_EQ(events.order, "AB") << "no rectangle: a forced end does nothing at all";
}
