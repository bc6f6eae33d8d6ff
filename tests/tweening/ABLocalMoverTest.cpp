// The local mover: a drawn duration, a delay without a timer, loops, and a
// second DoA after arriving doing nothing.
#include "tweening/ABLocalMover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/random/Random.h"
#include "tweening/TweenerTestKit.h"

using namespace tween_test;
using Tweening::ABLocalMover;
using Tweening::ABState;
using Tweening::TweenType;

namespace {

// These tests move a drawer between two points in local space, with a duration drawn from a range
// for each transition. Giving the range equal ends, as SetUp does, fixes the duration at one
// second, so frame counts are exact. In the event record S is the start, A or B the arrival and C
// the completion, while updates are counted apart in tweens.
struct LocalMoverTest : ::testing::Test {
  Scheduler scheduler;
  engine::SceneObject* moved = MakeObject("Drawer");
  ABLocalMover* mover = MakeObject("Drawer Mover")->AddComponent<ABLocalMover>();
  Events events;

  void SetUp() override {
    mover->_objToMove = moved;
    mover->_pointA = MakeObject("Closed");
    mover->_pointB = MakeObject("Open");
    mover->_pointB->localPosition = glm::vec3(0.0f, 2.0f, 0.0f);
    mover->_tweenType = TweenType::Lerp;
    mover->_minMaxSpeed = glm::vec2(1.0f);
    events.Watch(*mover);
  }
};

}  // namespace

// The first DoA plays in full although the drawer already lies at A's position, so it is having
// arrived, not the position, that makes the second call do nothing.
TEST_F(LocalMoverTest, ASecondDoAAfterArrivingDoesNothing) {
  mover->DoA();
  Seconds(1.0f);
  EXPECT_EQ(events.order, "SAC");
  EXPECT_FALSE(mover->IsRunning());
  mover->DoA();
  Seconds(1.0f);
  EXPECT_EQ(events.order, "SAC") << "no OnStarted, nothing moves";
}

TEST_F(LocalMoverTest, TheStateIsTheEndHeadedForFromTheStartAndUpdatesTween) {
  mover->DoB();
  EXPECT_EQ(mover->CurrentState(), ABState::BState);
  EXPECT_EQ(moved->localPosition, glm::vec3(0.0f)) << "nothing moves before the first update";
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(moved->localPosition.y, 1.0f);
  // Half a second is eight frames, with one tween event for each.
  EXPECT_EQ(events.tweens, 8);
  Seconds(0.5f);
  EXPECT_EQ(moved->localPosition, glm::vec3(0.0f, 2.0f, 0.0f));
  EXPECT_EQ(events.order, "SBC");
}

TEST_F(LocalMoverTest, DuringTheDelayItHoldsTheStartPoint) {
  mover->_delayBeforeB = 0.5f;
  // A place away from both points, so the next check shows that the first update of the delay puts
  // the drawer on A.
  moved->localPosition = glm::vec3(5.0f);
  mover->DoB();
  Frames(1);
  EXPECT_EQ(moved->localPosition, glm::vec3(0.0f)) << "the other point, held";
  Seconds(0.4375f);
  EXPECT_EQ(moved->localPosition, glm::vec3(0.0f));
  Seconds(1.0f);
  EXPECT_EQ(events.order, "SBC");
}

TEST_F(LocalMoverTest, EachTransitionDrawsItsDurationFromTheRange) {
  engine::Random::Seed(7);
  mover->_minMaxSpeed = glm::vec2(0.5f, 1.5f);
  std::vector<int> lengths;
  for (int i = 0; i < 4; ++i) {
    // The directions must alternate, because asking again for the end just reached starts nothing
    // and would count 0 frames.
    if (i % 2 == 0) mover->DoB(); else mover->DoA();
    int frames = 0;
    // The cap of 100 frames keeps a transition that never ends from hanging the test.
    while (mover->IsRunning() && frames < 100) {
      Frames(1);
      ++frames;
    }
    EXPECT_GE(frames, 8) << "at least half a second";
    EXPECT_LE(frames, 24) << "at most a second and a half";
    lengths.push_back(frames);
  }
  EXPECT_NE(std::count(lengths.begin(), lengths.end(), lengths.front()), 4) << "not one duration for all";
}

TEST_F(LocalMoverTest, ALoopHeadsBackAtOnceAndKeepsRunning) {
  mover->_loop = true;
  mover->DoB();
  Seconds(3.0f);
  // Three legs of one second, with a single S: the turns of a loop raise no start event here.
  EXPECT_EQ(events.order, "SBCACBC");
  EXPECT_TRUE(mover->IsRunning());
  mover->Stop();
  Seconds(1.0f);
  EXPECT_EQ(events.order, "SBCACBC");
}
