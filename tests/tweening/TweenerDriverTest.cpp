// The driver that walks a world's running tweeners: starting waits for the
// next frame pass, stopping is at once, the dense lane survives tweeners
// leaving from anywhere in it, and a target destroyed under a running scaler
// fails that scaler alone.
#include "tweening/TweenerDriver.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/world/World.h"
#include "tweening/ABColorTweener.h"
#include "tweening/ABScaler.h"
#include "tweening/TweenerTestKit.h"
#include "update/UpdateSystemExt.h"

using namespace tween_test;
using Tweening::ABScaler;
using Tweening::TweenType;

namespace {

// A scaler on an object of its own, A = 1 and B = 2, Lerp over `seconds`.
ABScaler* MakeScaler(const std::string& name, float seconds) {
  engine::SceneObject* o = MakeObject(name);
  auto* s = o->AddComponent<ABScaler>();
  s->_objToScale = o;
  s->_scaleA = glm::vec3(1.0f);
  s->_scaleB = glm::vec3(2.0f);
  s->_tweenType = TweenType::Lerp;
  s->_durationToA = s->_durationToB = seconds;
  o->localScale = glm::vec3(1.0f);
  return s;
}
float X(const ABScaler* s) { return s->sceneObject()->localScale.x; }

// A frame-pass object of the scheduler's own that runs `act` once, in the
// frame after it was registered.
struct OnceInThePass : UpdateSys::IUpdatable {
  std::function<void()> act;
  void OnSystemUpdate(float) override {
    act();
    UpdateSys::UpdateSystemExt::StopUpdate(this);
  }
};

TEST(TweenerDriver, ATweenerStartedDuringAPassHasItsFirstUpdateInTheNext) {
  enum class StartedBy { AnotherTweenersEvent, AFramePassObject };
  for (const StartedBy by : {StartedBy::AnotherTweenersEvent, StartedBy::AFramePassObject}) {
    SCOPED_TRACE(by == StartedBy::AnotherTweenersEvent ? "another tweener's event" : "a frame-pass object");
    engine::World world;
    engine::World::Scope current(world);
    Scheduler scheduler;
    ABScaler* late = MakeScaler("Late", 1.0f);
    auto* colour = MakeObject("Tint")->AddComponent<Tweening::ABColorTweener>();
    colour->_graphicToTween = colour->sceneObject()->AddComponent<engine::UIImage>();
    colour->_tweenType = TweenType::Lerp;
    colour->_bColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const auto start = [&] {
      late->DoB();
      colour->DoB();
    };
    ABScaler* first = MakeScaler("First", kDt);  // arrives in its first update
    engine::ReleaseList subscriptions;
    OnceInThePass starter;
    if (by == StartedBy::AnotherTweenersEvent) {
      subscriptions.Subscribe(first->BReached, start);
      first->DoB();
    } else {
      // The starter ahead of the driver in the scheduler's pass (it joins
      // first), and the driver in the pass already, with a scaler running.
      starter.act = start;
      UpdateSys::UpdateSystemExt::StartUpdate(&starter);
      MakeScaler("Keeps The Driver Busy", 10.0f)->DoB();
    }
    Frames(1);
    EXPECT_EQ(X(late), 1.0f) << "started in this pass, updated only in the next";
    EXPECT_EQ(colour->_graphicToTween->color, glm::vec4(1.0f));
    Frames(1);
    EXPECT_FLOAT_EQ(X(late), 1.0f + kDt);
    EXPECT_FLOAT_EQ(colour->_graphicToTween->color.r, 1.0f - kDt);
  }
}

TEST(TweenerDriver, ATweenerStoppedDuringAPassIsNotUpdatedAgainInIt) {
  Scheduler scheduler;
  ABScaler* stopper = MakeScaler("Stopper", 4 * kDt);
  ABScaler* stopped = MakeScaler("Stopped", 1.0f);
  engine::ReleaseList subscriptions;
  subscriptions.Subscribe(stopper->BReached, [&] { stopped->Stop(); });
  // In this order in the lane: the one stopped comes after the one stopping.
  stopper->DoB();
  stopped->DoB();
  Frames(3);
  const float before = X(stopped);
  EXPECT_FLOAT_EQ(before, 1.0f + 3 * kDt);
  Frames(1);  // the stopper arrives and stops the other
  EXPECT_EQ(X(stopper), 2.0f);
  EXPECT_EQ(X(stopped), before) << "stopped before its turn in the same pass";
  EXPECT_FALSE(stopped->IsRunning());
  Frames(4);
  EXPECT_EQ(X(stopped), before);
}

// The members walked one by one (here colour tweeners) keep the same
// promise: one stopped by a member ahead of it in the lane, or by a scaler's
// arrival (the scalers are walked first), is not updated again.
TEST(TweenerDriver, ACalledMemberStoppedDuringAPassIsNotUpdatedAgainInIt) {
  Scheduler scheduler;
  const auto colour = [](const std::string& name, float seconds) {
    auto* c = MakeObject(name)->AddComponent<Tweening::ABColorTweener>();
    c->_graphicToTween = c->sceneObject()->AddComponent<engine::UIImage>();
    c->_tweenType = TweenType::Lerp;
    c->_bColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    c->_durationSpeed = seconds;
    return c;
  };
  auto* stopper = colour("Stopper", 4 * kDt);
  auto* stoppedByTweener = colour("Stopped By A Tweener", 1.0f);
  auto* stoppedByScaler = colour("Stopped By A Scaler", 1.0f);
  auto* goesOn = colour("Goes On", 1.0f);
  ABScaler* scaler = MakeScaler("Scaler", 4 * kDt);
  engine::ReleaseList subscriptions;
  subscriptions.Subscribe(stopper->BReached, [&] { stoppedByTweener->Stop(); });
  subscriptions.Subscribe(scaler->BReached, [&] { stoppedByScaler->Stop(); });
  for (Tweening::ABColorTweener* c : {stopper, stoppedByTweener, stoppedByScaler, goesOn}) c->DoB();
  scaler->DoB();
  const auto red = [](const Tweening::ABColorTweener* c) { return c->_graphicToTween->color.r; };
  Frames(3);
  const float heldByTweener = red(stoppedByTweener);
  const float heldByScaler = red(stoppedByScaler);
  EXPECT_LT(heldByTweener, 1.0f) << "it had been moving";
  Frames(1);  // both stoppers arrive
  EXPECT_EQ(red(stopper), 0.0f);
  EXPECT_EQ(red(stoppedByTweener), heldByTweener) << "stopped before its turn in the same pass";
  EXPECT_EQ(red(stoppedByScaler), heldByScaler) << "stopped by the scalers' walk, before the members' walk";
  const float goingOn = red(goesOn);
  Frames(2);
  EXPECT_EQ(red(stoppedByTweener), heldByTweener);
  EXPECT_EQ(red(stoppedByScaler), heldByScaler);
  EXPECT_LT(red(goesOn), goingOn) << "the member after the stopped ones is still walked";
  EXPECT_EQ(Tweening::TweenerDriver::Current().RunningCount(), 1u) << "only the one that goes on is walked";
}

// Eight scalers with arrivals in different frames: each sent back to A from
// its own arrival event, two stopped from outside between frames, one
// restarted after its stop. The lane is rearranged all along; every scaler
// must still play exactly its own legs.
TEST(TweenerDriver, TweenersLeavingAndJoiningAnywhereInTheLaneEachPlayTheirOwnLegs) {
  Scheduler scheduler;
  std::vector<ABScaler*> scalers;
  std::vector<Events> events(8);
  engine::ReleaseList backToA;
  for (int i = 0; i < 8; ++i) {
    scalers.push_back(MakeScaler("Scaler " + std::to_string(i), static_cast<float>(i + 1) * 0.25f));
    events[i].Watch(*scalers[i]);
    ABScaler* s = scalers[i];
    backToA.Subscribe(s->BReached, [s] { s->DoA(); });
  }
  for (ABScaler* s : scalers) s->DoB();
  Frames(2);
  scalers[2]->Stop();
  scalers[5]->Stop();
  const float held2 = X(scalers[2]);
  const float held5 = X(scalers[5]);
  Frames(2);
  scalers[5]->DoB();  // from A's side again: the timed leg starts at A
  Seconds(4.5f);

  struct Expected {
    int index;
    const char* order;
    float x;
  };
  const std::array<Expected, 8> table{{{0, "BA", 1.0f},
                                       {1, "BA", 1.0f},
                                       {2, "", held2},
                                       {3, "BA", 1.0f},
                                       {4, "BA", 1.0f},
                                       {5, "BA", 1.0f},
                                       {6, "BA", 1.0f},
                                       {7, "BA", 1.0f}}};
  for (const Expected& e : table) {
    SCOPED_TRACE("scaler " + std::to_string(e.index));
    EXPECT_EQ(events[e.index].order, e.order);
    EXPECT_FLOAT_EQ(X(scalers[e.index]), e.x);
    EXPECT_FALSE(scalers[e.index]->IsRunning());
  }
  EXPECT_NE(held5, 1.0f) << "scaler 5 had moved before it was stopped";
  EXPECT_EQ(Tweening::TweenerDriver::Current().RunningCount(), 0u) << "idle tweeners are not walked";
  EXPECT_EQ(Tweening::TweenerDriver::Current().PendingCount(), 0u);
}

TEST(TweenerDriver, ATargetOrScalerDestroyedWhileRunningFailsOrLeavesAloneAndTheOthersGoOn) {
  Scheduler scheduler;
  ABScaler* losesTarget = MakeScaler("Loses Target", 1.0f);
  engine::SceneObject* target = MakeObject("Target");
  losesTarget->_objToScale = target;
  ABScaler* destroyed = MakeScaler("Destroyed", 1.0f);
  ABScaler* goesOn = MakeScaler("Goes On", 1.0f);
  for (ABScaler* s : {losesTarget, destroyed, goesOn}) s->DoB();
  Frames(4);
  engine::LogCapture log;
  engine::Scene::Current().Destroy(target);
  engine::Scene::Current().Destroy(destroyed->sceneObject());
  Seconds(1.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "one failing update, then out of the pass";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Update] Unhandled ex:: ABScaler:: no object to scale on Loses Target"));
  EXPECT_EQ(X(goesOn), 2.0f);
  EXPECT_EQ(Tweening::TweenerDriver::Current().RunningCount(), 0u);
}

}  // namespace
