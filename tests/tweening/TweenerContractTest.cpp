// What every two-state tweener promises, checked on each member by one
// table: it plays from A to B in its duration, a bad duration completes at
// once, asking for the end it already rests at never jumps to the other end,
// disabling freezes it, and a missing target is reported, never fatal.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "tweening/ABAlphaSpriteTweener.h"
#include "tweening/ABAnchoredMover.h"
#include "tweening/ABCanvasFader.h"
#include "tweening/ABColorTweener.h"
#include "tweening/ABCurveRotatorZ.h"
#include "tweening/ABLocalMover.h"
#include "tweening/ABMover.h"
#include "tweening/ABOffsetTweener.h"
#include "tweening/ABRectTrmSizeTweener.h"
#include "tweening/ABScaler.h"
#include "tweening/TweenerTestKit.h"

using namespace tween_test;
using namespace Tweening;

namespace {

// One member set up to run with Lerp over one second each way, its driven
// property read as 0 at A and 1 at B.
struct Rig {
  // The tests use a member only through this base pointer and the functions below. Those hold
  // plain pointers to objects of the current world, so a rig must not outlive the test that made
  // it.
  ABTweener* tweener = nullptr;
  std::function<float()> read;              // 0 at A, 1 at B
  std::function<void(float)> put;           // writes the property directly
  std::function<void(float)> setDuration;   // both ways
  std::function<void()> dropTarget;
  bool arrivesAtOnceAtRest = true;  // false: no jump to undo, it simply takes its time
  // Leaves it idle and resting at B. Most members judge "resting" from the
  // property, so writing it is enough; those that judge from their state
  // (their ends may show the same value) are forced there.
  std::function<void()> restAtB{};
};

// The name goes into the failure trace. Calling make builds new objects, so a test can take a
// fresh, unplayed rig as often as it needs one.
struct Member {
  const char* name;
  std::function<Rig()> make;
};

// The rect starts with zero size and both anchors in the middle, so the size, position and offset
// readings of the rigs that use it start from 0 at A.
engine::UIRect* MakeRect(const std::string& name) {
  engine::UIRect* rect = MakeObject(name)->AddComponent<engine::UIRect>();
  rect->anchorMin = rect->anchorMax = glm::vec2(0.5f);
  rect->sizeDelta = glm::vec2(0.0f);
  return rect;
}

// For a turn about z alone, z and w are the sine and cosine of half the angle, hence the doubling:
// 90 degrees is stored as the sine and cosine of 45. With a turn about another axis mixed in, the
// result would mean nothing.
float ZDegrees(const engine::SceneObject* o) {
  const glm::quat q = o->GetRotation();
  return glm::degrees(2.0f * std::atan2(q.z, q.w));
}

// The table that the contract tests walk through. Nothing is built until a rig's make is called.
// The inner functions copy the pointers they capture, so they stay usable after make has returned.
// A new member needs a property scaled to 0 at A and 1 at B and a run of one second, because the
// shared checks rely on these numbers; a rig that gives only five values keeps the defaults for
// the last two fields.
std::vector<Member> Members() {
  return {
      {"ABScaler",
       [] {
         auto* t = MakeObject("Scaler")->AddComponent<ABScaler>();
         engine::SceneObject* target = MakeObject("Scaled");
         t->_objToScale = target;
         t->_scaleA = glm::vec3(0.0f);
         t->_scaleB = glm::vec3(1.0f);
         t->_tweenType = TweenType::Lerp;
         t->_durationToA = t->_durationToB = 1.0f;
         return Rig{t, [=] { return target->localScale.x; }, [=](float v) { target->localScale = glm::vec3(v); },
                    [=](float d) { t->_durationToA = t->_durationToB = d; }, [=] { t->_objToScale = nullptr; }};
       }},
      {"ABRectTrmSizeTweener",
       [] {
         auto* t = MakeObject("Sizer")->AddComponent<ABRectTrmSizeTweener>();
         engine::UIRect* rect = MakeRect("Sized");
         t->_objToResize = rect;
         t->_sizeA = glm::vec2(0.0f);
         t->_sizeB = glm::vec2(100.0f);
         t->_tweenType = TweenType::Lerp;
         t->_durationToA = t->_durationToB = 1.0f;
         // The size runs from 0 to 100, so dividing by 100 gives the common scale of 0 to 1, and
         // put multiplies by the same number.
         return Rig{t, [=] { return rect->RectSize().x / 100.0f; },
                    [=](float v) { rect->SetSizeWithCurrentAnchors(glm::vec2(100.0f * v)); },
                    [=](float d) { t->_durationToA = t->_durationToB = d; }, [=] { t->_objToResize = nullptr; }};
       }},
      {"ABMover",
       [] {
         auto* t = MakeObject("Mover")->AddComponent<ABMover>();
         engine::SceneObject* moved = MakeObject("Moved");
         t->_objToMove = moved;
         t->_pointA = MakeObject("Point A");
         t->_pointB = MakeObject("Point B");
         // Point A stays at the origin and B lies one unit along x, so the world x of the moved
         // object is already the reading from 0 to 1.
         t->_pointB->localPosition = glm::vec3(1.0f, 0.0f, 0.0f);
         t->_tweenType = TweenType::Lerp;
         t->_duration = 1.0f;
         return Rig{t, [=] { return moved->GetPosition().x; },
                    [=](float v) { moved->SetPosition(glm::vec3(v, 0.0f, 0.0f)); }, [=](float d) { t->_duration = d; },
                    [=] { t->_objToMove = nullptr; }};
       }},
      {"ABLocalMover",
       [] {
         auto* t = MakeObject("Local Mover")->AddComponent<ABLocalMover>();
         engine::SceneObject* moved = MakeObject("Locally Moved");
         t->_objToMove = moved;
         t->_pointA = MakeObject("Local A");
         t->_pointB = MakeObject("Local B");
         t->_pointB->localPosition = glm::vec3(1.0f, 0.0f, 0.0f);
         t->_tweenType = TweenType::Lerp;
         // Both values of the pair are equal, which leaves no spread between them, and under Lerp
         // the run then takes one second. setDuration keeps them equal for the same reason.
         t->_minMaxSpeed = glm::vec2(1.0f);
         return Rig{t, [=] { return moved->localPosition.x; },
                    [=](float v) { moved->localPosition = glm::vec3(v, 0.0f, 0.0f); },
                    [=](float d) { t->_minMaxSpeed = glm::vec2(d); }, [=] { t->_objToMove = nullptr; }};
       }},
      {"ABAnchoredMover",
       [] {
         auto* t = MakeObject("Anchored Mover")->AddComponent<ABAnchoredMover>();
         engine::UIRect* rect = MakeRect("Anchored");
         t->_objToMove = rect;
         t->_initialA = glm::vec3(0.0f);
         t->_destinationB = glm::vec3(100.0f, 0.0f, 0.0f);
         t->_tweenType = TweenType::Lerp;
         // Under Lerp this value acts as the duration, so 1 means one second here, and the bad
         // durations go in through it too.
         t->_movementSpeed = 1.0f;
         return Rig{t, [=] { return rect->anchoredPosition.x / 100.0f; },
                    [=](float v) { rect->anchoredPosition = glm::vec2(100.0f * v, 0.0f); },
                    [=](float d) { t->_movementSpeed = d; }, [=] { t->_objToMove = nullptr; }};
       }},
      {"ABCanvasFader",
       [] {
         auto* t = MakeObject("Fader")->AddComponent<ABCanvasFader>();
         engine::SceneObject* panel = MakeObject("Panel");
         engine::UIGroup* group = panel->AddComponent<engine::UIGroup>();
         t->_cgGO = panel;
         t->_cg = group;
         // No duration is set in this rig. It runs on the member's own default, and the shared
         // checks hold only as long as that is one second.
         t->_tweenType = TweenType::Lerp;
         return Rig{t, [=] { return group->alpha; }, [=](float v) { group->alpha = v; },
                    [=](float d) { t->_durationSpeedToA = t->_durationSpeedToB = d; }, [=] { t->_cg = nullptr; }};
       }},
      {"ABColorTweener",
       [] {
         auto* t = MakeObject("Tinter")->AddComponent<ABColorTweener>();
         engine::UIImage* image = MakeObject("Tinted")->AddComponent<engine::UIImage>();
         t->_graphicToTween = image;
         t->_aColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
         // Red is the channel that is read, running from 0 to 1. Green runs to 0.5, so put has to
         // write half of v there, or the colour it leaves at v = 1 would not be B.
         t->_bColor = glm::vec4(1.0f, 0.5f, 0.0f, 1.0f);
         t->_tweenType = TweenType::Lerp;
         return Rig{t, [=] { return image->color.r; },
                    [=](float v) { image->color = glm::vec4(v, 0.5f * v, 0.0f, 1.0f); },
                    [=](float d) { t->_durationSpeed = d; }, [=] { t->_graphicToTween = nullptr; }};
       }},
      {"ABAlphaSpriteTweener",
       [] {
         auto* t = MakeObject("Sprite Fader")->AddComponent<ABAlphaSpriteTweener>();
         engine::SpriteRenderer* sprite = MakeObject("Sprite")->AddComponent<engine::SpriteRenderer>();
         t->_sprites = {sprite};
         // With Lerp the position itself is the alpha, so the reading needs no scaling.
         t->_tweenType = TweenType::Lerp;
         t->_durationToA = t->_durationToB = 1.0f;
         // Dropping the target leaves a list with one null sprite in it, not an empty list, so the
         // member has to cope with the null entry.
         Rig rig{t, [=] { return sprite->color.a; }, [=](float v) { sprite->color.a = v; },
                 [=](float d) { t->_durationToA = t->_durationToB = d; }, [=] { t->_sprites = {nullptr}; }};
         // Writing an alpha of 1 would not make this member rest at B, because it goes by its
         // state. ForceB sets the two together.
         rig.restAtB = [=] { t->ForceB(); };
         return rig;
       }},
      {"ABOffsetTweener",
       [] {
         auto* t = MakeObject("Offsetter")->AddComponent<ABOffsetTweener>();
         engine::UIRect* rect = MakeRect("Offset");
         t->_objToTween = rect;
         // At B both corners are moved by +100 along x, so the rect shifts without changing its
         // size. That is why put below writes the same value to both offsets.
         t->_BLeftTop = glm::vec2(100.0f, 0.0f);
         t->_BRightBottom = glm::vec2(-100.0f, 0.0f);  // the upper corner to +100
         t->_tweenDuration = 1.0f;
         Rig rig{t, [=] { return rect->OffsetMin().x / 100.0f; },
                 [=](float v) {
                   rect->SetOffsetMin(glm::vec2(100.0f * v, 0.0f));
                   rect->SetOffsetMax(glm::vec2(100.0f * v, 0.0f));
                 },
                 [=](float d) { t->_tweenDuration = d; }, [=] { t->_objToTween = nullptr; }};
         rig.arrivesAtOnceAtRest = false;  // it starts where the offsets are: there is no jump
         return rig;
       }},
      {"ABCurveRotatorZ",
       [] {
         auto* t = MakeObject("Swinger")->AddComponent<ABCurveRotatorZ>();
         engine::SceneObject* target = MakeObject("Swung");
         t->_target = target;
         // The curve runs straight from 0 to 1 and the maximum is 90, so position v stands for 90
         // * v degrees and read divides by 90 again.
         t->_curve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
         t->_maxAngle = 90.0f;
         Rig rig{t, [=] { return ZDegrees(target) / 90.0f; },
                 [=](float v) { target->SetRotation(glm::angleAxis(glm::radians(90.0f * v), glm::vec3(0, 0, 1))); },
                 [=](float d) { t->_duration = d; }, [=] { t->_target = nullptr; }};
         rig.restAtB = [=] { t->ForceB(); };
         return rig;
       }},
  };
}

// The members in the table share one world and one scheduler within a test. Objects of earlier
// rigs are not removed between the rounds, so a check may look only at its own rig and its own
// events.
struct TweenerContract : ::testing::Test {
  Scheduler scheduler;
};

}  // namespace

TEST_F(TweenerContract, EveryMemberPlaysFromAToBInItsDurationAndArrivesOnce) {
  for (const Member& m : Members()) {
    SCOPED_TRACE(m.name);
    Rig rig = m.make();
    rig.tweener->ForceA();
    EXPECT_NEAR(rig.read(), 0.0f, 1e-5f);
    Events events;
    events.Watch(*rig.tweener);
    rig.tweener->DoB();
    Seconds(0.5f);
    // The bounds are wide on purpose: the contract is only that the member has left A and has not
    // reached B, not that it stands at exactly 0.5 at half time.
    EXPECT_GT(rig.read(), 0.05f);
    EXPECT_LT(rig.read(), 0.999f) << "half-way, still on its way";
    EXPECT_EQ(events.order.find('B'), std::string::npos);
    Seconds(0.5f);
    EXPECT_NEAR(rig.read(), 1.0f, 1e-5f);
    // A further second past the end, in which a member that failed to stop would raise B again or
    // move off its place.
    Seconds(1.0f);
    EXPECT_EQ(std::count(events.order.begin(), events.order.end(), 'B'), 1) << events.order;
    EXPECT_NEAR(rig.read(), 1.0f, 1e-5f);
  }
}

TEST_F(TweenerContract, ABadDurationCompletesOnTheFirstUpdate) {
  // NaN is a case of its own because comparisons with it are false: a test for a duration of zero
  // or less lets it through.
  const float cases[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()};
  for (const Member& m : Members()) {
    for (float duration : cases) {
      SCOPED_TRACE(std::string(m.name) + " with " + std::to_string(duration));
      // Made anew for each duration, so the counts below start from zero every time.
      engine::LogCapture log;
      Rig rig = m.make();
      rig.setDuration(duration);
      rig.tweener->ForceA();
      Events events;
      events.Watch(*rig.tweener);
      rig.tweener->DoB();
      Frames(1);
      EXPECT_NEAR(rig.read(), 1.0f, 1e-5f);
      EXPECT_NE(events.order.find('B'), std::string::npos) << events.order;
      // Both -1 and NaN compare unequal to 0 and so expect one warning. Exactly one also means
      // that the member does not repeat it on later calls within the round.
      EXPECT_EQ(log.Count(engine::LogLevel::Warning), duration == 0.0f ? 0u : 1u)
          << "a 0 is an authored 'at once'; anything else is worth a warning";
      EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
  }
}

TEST_F(TweenerContract, AnIdleTweenerAskedForTheEndItRestsAtNeverJumpsToTheOtherEnd) {
  for (const Member& m : Members()) {
    SCOPED_TRACE(m.name);
    Rig rig = m.make();
    // An empty function means that the member judges rest from the property, and writing the value
    // for B is then enough.
    if (rig.restAtB) {
      rig.restAtB();
    } else {
      rig.put(1.0f);
    }
    Events events;
    events.Watch(*rig.tweener);
    rig.tweener->DoB();
    // The lowest reading is kept rather than the last, because a jump to A followed by a run back
    // to B would end at 1 and look right. Reading before the first frame also catches a jump made
    // inside DoB.
    float lowest = rig.read();
    // Twenty frames of 1/16 s are 1.25 s, longer than the one-second run, so a member that takes
    // its full time has also arrived when the events are counted.
    for (int frame = 0; frame < 20; ++frame) {
      Frames(1);
      lowest = std::min(lowest, rig.read());
      if (frame == 0 && rig.arrivesAtOnceAtRest) {
        EXPECT_NE(events.order.find('B'), std::string::npos) << "completes on its first update";
      }
    }
    EXPECT_NEAR(lowest, 1.0f, 1e-5f) << "it never left B";
    EXPECT_EQ(std::count(events.order.begin(), events.order.end(), 'B'), 1) << events.order;
  }
}

TEST_F(TweenerContract, DisablingFreezesTheTransition) {
  for (const Member& m : Members()) {
    SCOPED_TRACE(m.name);
    Rig rig = m.make();
    rig.tweener->ForceA();
    Events events;
    events.Watch(*rig.tweener);
    rig.tweener->DoB();
    Seconds(0.25f);
    rig.tweener->SetEnabled(false);
    // Read after disabling and compared for exact equality later: once nothing writes the property
    // any more, there is no rounding to allow for.
    const float frozen = rig.read();
    // Longer than the 0.75 s still to run, so a transition that was not frozen would have reached
    // B and raised its event.
    Seconds(1.0f);
    EXPECT_EQ(rig.read(), frozen);
    EXPECT_EQ(events.order.find('B'), std::string::npos);
  }
}

TEST_F(TweenerContract, AMissingTargetIsReportedAndNeverFatal) {
  for (const Member& m : Members()) {
    SCOPED_TRACE(m.name);
    engine::LogCapture log;
    Rig rig = m.make();
    // The target goes before the first call, so forcing, starting and updating each meet the
    // missing object, in both directions.
    rig.dropTarget();
    rig.tweener->ForceA();
    rig.tweener->ForceB();
    rig.tweener->DoB();
    // A few frames after each start, so that the update is exercised without a target and not just
    // the call that starts it.
    Frames(3);
    rig.tweener->DoA();
    Frames(3);
    // At least one error is asked for, not a set number, since members may differ in how often
    // they report.
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
  }
}

TEST_F(TweenerContract, OnlyTheScalerAndTheSizeTweenerClearIsRunningWhenDisabled) {
  // The members that keep IsRunning; the others never set it.
  const std::vector<std::pair<std::string, bool>> runningAfterDisable = {
      {"ABScaler", false}, {"ABRectTrmSizeTweener", false}, {"ABMover", true},
      {"ABLocalMover", true}, {"ABAnchoredMover", true}};
  for (const Member& m : Members()) {
    for (const auto& [name, expected] : runningAfterDisable) {
      // Members that are not in the list above are passed over without a check.
      if (name != m.name) continue;
      SCOPED_TRACE(m.name);
      Rig rig = m.make();
      rig.tweener->ForceA();
      rig.tweener->DoB();
      Seconds(0.25f);
      // Shows that the flag was set before the member is disabled; otherwise an expected false
      // below would prove nothing.
      ASSERT_TRUE(rig.tweener->IsRunning());
      rig.tweener->SetEnabled(false);
      // True means that the flag stays up although no update runs any more, so IsRunning alone
      // does not tell whether a disabled mover is still moving.
      EXPECT_EQ(rig.tweener->IsRunning(), expected);
      const float frozen = rig.read();
      Seconds(0.5f);
      EXPECT_EQ(rig.read(), frozen) << "out of the frame pass all the same";
    }
  }
}
