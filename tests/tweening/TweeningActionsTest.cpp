// The components built on the family: the relay of one tweener's start and
// completion, the trigger on enable, and the list operations.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tweening/ABMover.h"
#include "tweening/ABScaler.h"
#include "tweening/ABTweenerExt.h"
#include "tweening/OnEnableTriggerTweeners.h"
#include "tweening/TweenWhileTweening.h"
#include "tweening/TweenerTestKit.h"

using namespace tween_test;
using namespace Tweening;

namespace {

// The scaler resizes the object it sits on, so a test can read the result through sceneObject(). A
// leg takes 0.25 seconds, four frames of the test kit, and the object starts at A.
ABScaler* MakeScaler(const std::string& name) {
  auto* s = MakeObject(name)->AddComponent<ABScaler>();
  s->_objToScale = s->sceneObject();
  s->_scaleA = glm::vec3(1.0f);
  s->_scaleB = glm::vec3(2.0f);
  s->_tweenType = TweenType::Lerp;
  s->_durationToA = s->_durationToB = 0.25f;
  s->sceneObject()->localScale = glm::vec3(1.0f);
  return s;
}

// The mover's leg of one second is four times as long as those of glow and trail, so the two
// arrive and rest while the mover is still on its way.
struct Relay : ::testing::Test {
  Scheduler scheduler;
  ABMover* mover = nullptr;
  ABScaler* glow = MakeScaler("Glow");
  ABScaler* trail = MakeScaler("Trail");

  void SetUp() override {
    mover = MakeObject("Coin Mover")->AddComponent<ABMover>();
    mover->_objToMove = MakeObject("Coin");
    mover->_pointA = MakeObject("Start");
    mover->_pointB = MakeObject("Counter");
    mover->_pointB->localPosition = glm::vec3(1.0f, 0.0f, 0.0f);
    mover->_tweenType = TweenType::Lerp;
    mover->_duration = 1.0f;
  }
  TweeningActions::TweenWhileTweening* MakeRelay(bool inverted) {
    engine::SceneObject* o = MakeObject("Relay");
    // The object is kept inactive while the fields are filled in, so that when the relay becomes
    // enabled it finds its events tweener and its list already assigned.
    o->SetActive(false);
    auto* relay = o->AddComponent<TweeningActions::TweenWhileTweening>();
    relay->_eventsTweener = mover;
    relay->_inverted = inverted;
    relay->_manipulatedTweeners = {glow, trail};
    o->SetActive(true);
    return relay;
  }
};

}  // namespace

TEST_F(Relay, TheManipulatedTweenersPlayToBWhileTheEventsTweenerRunsAndBackAfter) {
  MakeRelay(false);
  mover->DoB();
  // Half-way for the mover, but twice the time the scalers need, so they must already be at B.
  Seconds(0.5f);
  EXPECT_EQ(glow->sceneObject()->localScale, glm::vec3(2.0f));
  EXPECT_EQ(trail->CurrentState(), ABState::BState);
  Seconds(0.5f);  // the mover completes
  // The completion above starts the way back, and this half second is enough for the 0.25-second
  // legs.
  Seconds(0.5f);
  EXPECT_EQ(glow->sceneObject()->localScale, glm::vec3(1.0f));
  EXPECT_EQ(trail->CurrentState(), ABState::AState);
}

TEST_F(Relay, InvertedItPlaysTheOtherWayAndItStopsRelayingWhenDestroyed) {
  // The inverted relay plays towards A first, so both scalers have to start at B for that movement
  // to be visible.
  glow->ForceB();
  trail->ForceB();
  TweeningActions::TweenWhileTweening* relay = MakeRelay(true);
  mover->DoB();
  Seconds(0.5f);
  EXPECT_EQ(glow->sceneObject()->localScale, glm::vec3(1.0f));
  // Half of this second finishes the mover's leg; the rest is for the scalers to return to B.
  Seconds(1.0f);
  EXPECT_EQ(glow->sceneObject()->localScale, glm::vec3(2.0f));
  engine::Scene::Current().Destroy(relay->sceneObject());
  Frames(1);
  EXPECT_EQ(mover->OnStarted.SubscriberCount(), 0u);
  EXPECT_EQ(mover->Complete.SubscriberCount(), 0u);
  // A relay still listening would send glow towards A on this new start, and 0.5 seconds would be
  // enough to reach a scale of 1.
  mover->DoA();
  Seconds(0.5f);
  EXPECT_EQ(glow->sceneObject()->localScale, glm::vec3(2.0f)) << "nobody relays any more";
}

TEST(OnEnableTriggerTweeners, PlaysItsListEachTimeItIsEnabled) {
  Scheduler scheduler;
  ABScaler* first = MakeScaler("First");
  ABScaler* second = MakeScaler("Second");
  engine::SceneObject* o = MakeObject("Trigger");
  o->SetActive(false);
  auto* trigger = o->AddComponent<OnEnableTriggerTweeners>();
  trigger->_tweeners = {first, second};
  o->SetActive(true);
  Seconds(0.25f);
  EXPECT_EQ(first->CurrentState(), ABState::BState) << "false: towards B";
  EXPECT_EQ(second->CurrentState(), ABState::BState);
  // Changing the flag plays nothing by itself; the list is played again when the object is
  // switched off and on.
  trigger->_trueAFalseB = true;
  o->SetActive(false);
  o->SetActive(true);
  Seconds(0.25f);
  EXPECT_EQ(first->CurrentState(), ABState::AState);
  EXPECT_EQ(second->sceneObject()->localScale, glm::vec3(1.0f));
}

TEST(ABTweenerExt, CallsEveryTweenerInOrderAndReportsAMissingOne) {
  Scheduler scheduler;
  ABScaler* first = MakeScaler("First");
  ABScaler* gone = MakeScaler("Gone");
  ABScaler* last = MakeScaler("Last");
  // The list is built while the three tweeners exist. The destroyed one keeps its place, which is
  // why the message can name position 1.
  const ABTweenerExt::List list{first, gone, last};
  engine::Scene::Current().Destroy(gone->sceneObject());
  Frames(1);
  std::string order;
  engine::ReleaseList watch;
  watch.Subscribe(first->BReached, [&] { order += "first "; });
  watch.Subscribe(last->BReached, [&] { order += "last"; });
  engine::LogCapture log;
  ABTweenerExt::ForceB(list);
  // No frame has run since ForceB, so the events must be raised inside the call itself, in list
  // order and past the gap.
  EXPECT_EQ(order, "first last");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ABTweenerExt:: ForceB on a list whose tweener 1 is missing"));
  ABTweenerExt::DoA(list);
  ABTweenerExt::Stop(list);
  Seconds(0.5f);
  EXPECT_EQ(first->sceneObject()->localScale, glm::vec3(2.0f)) << "stopped before it moved";
  // ForceB, DoA and Stop each walked the list once and each reported the missing entry: three
  // errors.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
}
