// The world-space mover: its events, offsets, loops, forcing and auto-run.
#include "tweening/ABMover.h"

#include <gtest/gtest.h>

#include "tweening/TweenerTestKit.h"

using namespace tween_test;
using Tweening::ABMover;
using Tweening::ABState;
using Tweening::TweenType;

namespace {

// These tests move an object between two world-space points four units apart, at a speed rather
// than over a duration. At a quarter of a unit a frame a plain leg takes about 16 frames, or one
// second. Start, arrival and completion are recorded as S, A or B, and C, and their order is the
// main thing checked. The mover is held inactive until its fields are set, since enabling it can
// start a run.
struct MoverTest : ::testing::Test {
  Scheduler scheduler;
  engine::SceneObject* moved = MakeObject("Hand");
  engine::SceneObject* a = MakeObject("Hand A");
  engine::SceneObject* b = MakeObject("Hand B");
  ABMover* mover = nullptr;
  Events events;

  void SetUp() override {
    b->localPosition = glm::vec3(4.0f, 0.0f, 0.0f);
    engine::SceneObject* holder = MakeObject("Hand Mover");
    holder->SetActive(false);  // configured before it is enabled
    mover = holder->AddComponent<ABMover>();
    mover->_objToMove = moved;
    mover->_pointA = a;
    mover->_pointB = b;
    mover->_tweenType = TweenType::MoveTowards;
    mover->_duration = 4.0f;  // units per second: a quarter a frame
    events.Watch(*mover);
    holder->SetActive(true);
  }
};

}  // namespace

TEST_F(MoverTest, StartsTweensArrivesAndCompletes) {
  mover->PointBOffset = glm::vec3(0.0f, 1.0f, 0.0f);
  mover->DoB();
  EXPECT_EQ(events.order, "S");
  EXPECT_TRUE(mover->IsRunning());
  Frames(3);
  EXPECT_EQ(events.tweens, 3);
  // The offset makes the path the square root of 17, about 4.12 units, so it takes slightly over a
  // second; two seconds leave room for that.
  Seconds(2.0f);
  EXPECT_EQ(events.order, "SBC");
  EXPECT_EQ(moved->GetPosition(), glm::vec3(4.0f, 1.0f, 0.0f)) << "the offset is added to the end";
  EXPECT_EQ(mover->CurrentState(), ABState::BState);
  EXPECT_FALSE(mover->IsRunning());
}

TEST_F(MoverTest, ALoopStartsBackFromItsArrival) {
  mover->_loop = true;
  mover->DoB();
  Seconds(2.5f);
  // Each leg raises its own S, and the last one belongs to the third leg, which is about half way
  // at 2.5 s.
  EXPECT_EQ(events.order, "SBCSACS");
  EXPECT_TRUE(mover->IsRunning());
}

TEST_F(MoverTest, ForcingNeedsBothObjectsAndIgnoresTheOffset) {
  mover->PointAOffset = glm::vec3(9.0f);
  moved->SetPosition(glm::vec3(2.0f));
  // With the end object gone, the moved object must stay at 2 and no event may be raised.
  mover->_pointA = nullptr;
  mover->ForceA();
  EXPECT_EQ(moved->GetPosition(), glm::vec3(2.0f));
  EXPECT_EQ(events.order, "") << "nothing at all without the end object";
  mover->_pointA = a;
  mover->ForceA();
  EXPECT_EQ(moved->GetPosition(), glm::vec3(0.0f));
  EXPECT_EQ(events.order, "AC");
}

TEST_F(MoverTest, AutoRunSnapsToAAndPlaysToBWhenEnabled) {
  mover->_autoRun = true;
  moved->SetPosition(glm::vec3(7.0f));
  // Switching off and on again runs the enable step with _autoRun set: the snap to A raises A and
  // C, then the run to B raises S, all before any frame.
  mover->SetEnabled(false);
  mover->SetEnabled(true);
  EXPECT_EQ(moved->GetPosition(), glm::vec3(0.0f));
  EXPECT_EQ(events.order, "ACS");
  Seconds(1.0f);
  EXPECT_EQ(events.order, "ACSBC");
}

TEST_F(MoverTest, StopHaltsWhereItIs) {
  mover->DoB();
  Frames(4);
  mover->Stop();
  EXPECT_FALSE(mover->IsRunning());
  Seconds(1.0f);
  // Four frames of a quarter unit. Stopping raises neither an arrival nor a completion.
  EXPECT_EQ(moved->GetPosition(), glm::vec3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(events.order, "S");
}
