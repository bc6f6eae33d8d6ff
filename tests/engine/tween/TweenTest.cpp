// Single tweens of the tween library: timing, start values, eases, loops,
// ending, and every kind of target.
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/frame/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Tweens;

namespace {

constexpr float kDt = 0.0625f;  // sums exactly

// A tween made outside a frame moves on by one kDt in the very next frame, so a tween of 0.5 s
// made between calls ends on the eighth frame.
void Frames(int n) {
  for (int i = 0; i < n; ++i) engine::Runtime::Get().RunFrame(kDt);
}

engine::SceneObject* Make(const char* name) { return engine::Scene::Current().CreateObject(name); }

// The callback keeps a pointer to this Counter, so the counter must stay in place and outlive any
// tween that may still call it.
struct Counter {
  int calls = 0;
  engine::InlineCallback<> Callback() {
    return [this] { ++calls; };
  }
};

}  // namespace

// Out-quad at half time gives 1 - 0.5 * 0.5 = 0.75, and 2 + 0.75 * (4 - 2) = 3.5. Seven frames are
// 0.4375 s, just short of the end, and the eighth lands on 4 exactly.
TEST(Tween, ArrivesItsDurationAfterItWasMadeFromWhereTheValueWas) {
  engine::SceneObject* badge = Make("Badge");
  badge->localScale = glm::vec3(2.0f);
  Counter done;
  Tween t = Tweens::Scale(badge, 4.0f, 0.5f).OnComplete(done.Callback());
  EXPECT_TRUE(t.IsActive());
  Frames(4);
  EXPECT_FLOAT_EQ(badge->localScale.x, 3.5f) << "half-way with the default ease, out-quad: 3/4 of the way";
  Frames(3);
  EXPECT_EQ(done.calls, 0);
  EXPECT_LT(badge->localScale.x, 4.0f);
  Frames(1);
  EXPECT_EQ(badge->localScale, glm::vec3(4.0f));
  EXPECT_EQ(done.calls, 1);
  EXPECT_FALSE(t.IsActive());
  // Running on for another full duration shows that the end is reported once and that no record is
  // left behind.
  Frames(8);
  EXPECT_EQ(done.calls, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// The tween is made inside a frame, and that frame only reads the start: the position is still 1
// after it. The 0.25 s count from there, so two more frames give 2, half-way from 1 to 3, and four
// give the end.
TEST(Tween, OneMadeByARoutineReadsItsStartInThatFrameAndTakesItsDuration) {
  struct Starter : engine::Component {
    ENGINE_COMPONENT(Starter)
   public:
    engine::Handle<engine::SceneObject> target;
    Tween tween;
    engine::Routine Go() {
      co_await engine::NextFrame();
      tween = Tweens::Move(target.Get(), glm::vec3(3.0f), 0.25f).SetEase(Ease::Linear);
      target->localPosition = glm::vec3(1.0f);  // after the tween was made, before its start is read
    }
  };
  engine::SceneObject* target = Make("Target");
  Starter* starter = Make("Starter")->AddComponent<Starter>();
  starter->target = target;
  starter->StartRoutine(starter->Go());
  Frames(1);  // the routine makes the tween; the step reads 1 as its start
  // An assertion, not an expectation: if the routine has not made the tween by now, the positions
  // below say nothing.
  ASSERT_TRUE(starter->tween.IsActive());
  EXPECT_EQ(target->localPosition, glm::vec3(1.0f));
  Frames(2);
  EXPECT_EQ(target->localPosition, glm::vec3(2.0f));
  Frames(2);
  EXPECT_EQ(target->localPosition, glm::vec3(3.0f));
  EXPECT_FALSE(starter->tween.IsActive());
}

// The delay comes on top of the duration: 4 frames of waiting, then 8 of movement. Half-way from
// the changed start 2 to 3 is 2.5; a start read when the tween was made would give 2.
TEST(Tween, ADelayWaitsAndTheStartIsReadWhenItEnds) {
  engine::SceneObject* o = Make("Delayed");
  Tween t = Tweens::Scale(o, 3.0f, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_EQ(o->localScale, glm::vec3(1.0f));
  o->localScale = glm::vec3(2.0f);  // changed during the delay
  Frames(2);                        // the delay ends: the start is 2
  EXPECT_EQ(o->localScale, glm::vec3(2.0f));
  Frames(4);
  EXPECT_FLOAT_EQ(o->localScale.x, 2.5f);
  Frames(4);
  EXPECT_EQ(o->localScale.x, 3.0f);
  EXPECT_FALSE(t.IsActive());
}

// The eased value is used as it is, also outside 0 to 1, so the back curves carry the object below
// its start and beyond its target. Out-quad after 4 of 16 frames is 1 - 0.75 * 0.75 = 0.4375.
TEST(Tween, EasesShapeTheWay) {
  struct Case {
    Ease ease;
    int frames;  // of 16 over one second
    float expected;
  } cases[] = {{Ease::Linear, 8, 0.5f}, {Ease::InOutBack, 4, -0.0996818f}, {Ease::InOutBack, 12, 1.0996818f},
               {Ease::InBack, 8, -0.0876975f}, {Ease::OutQuad, 4, 0.4375f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::Easing::Name(c.ease)) + " after " + std::to_string(c.frames));
    engine::SceneObject* o = Make("Eased");
    // From 0 to 1 the position equals the eased value, so it can be compared with the curve
    // directly.
    o->localPosition = glm::vec3(0.0f);
    Tweens::Move(o, glm::vec3(1.0f), 1.0f).SetEase(c.ease);
    Frames(c.frames);
    EXPECT_NEAR(o->localPosition.x, c.expected, 1e-5f);
    // Sixteen more frames take every case past its 1 s, whatever frame it was checked at, and the
    // overshooting curves must also settle on exactly 1.
    Frames(16);
    EXPECT_EQ(o->localPosition.x, 1.0f);
  }
}

TEST(Tween, LoopsRestartOrGoBackAndForth) {
  engine::SceneObject* restart = Make("Restart");
  engine::SceneObject* yoyo = Make("Yoyo");
  engine::SceneObject* forever = Make("Forever");
  Counter restartDone, yoyoDone, foreverDone;
  Tweens::Scale(restart, 2.0f, 0.25f).SetEase(Ease::Linear).SetLoops(2).OnComplete(restartDone.Callback());
  Tweens::Scale(yoyo, 2.0f, 0.25f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete(yoyoDone.Callback());
  Tween spin = Tweens::Scale(forever, 2.0f, 0.25f).SetLoops(-1, LoopType::Yoyo).OnComplete(foreverDone.Callback());
  // Both read 1.5 here, one going up and the other coming down, so this check cannot tell the loop
  // types apart. The end values after two more frames do: 2 for the restart, 1 for the yoyo.
  Frames(6);  // 0.375 s: half-way through the second loop
  EXPECT_FLOAT_EQ(restart->localScale.x, 1.5f) << "started again from 1";
  EXPECT_FLOAT_EQ(yoyo->localScale.x, 1.5f) << "on its way back";
  Frames(2);
  EXPECT_EQ(restart->localScale.x, 2.0f);
  EXPECT_EQ(yoyo->localScale.x, 1.0f) << "an even number of yoyo loops ends at the start";
  EXPECT_EQ(restartDone.calls, 1);
  EXPECT_EQ(yoyoDone.calls, 1);
  // Forty-eight frames in all are 3 s, twelve loops of 0.25 s, and a loop count of -1 has neither
  // ended nor called back.
  Frames(40);
  EXPECT_TRUE(spin.IsActive());
  EXPECT_EQ(foreverDone.calls, 0);
  spin.Kill();
  EXPECT_FALSE(spin.IsActive());
  EXPECT_EQ(foreverDone.calls, 0) << "killing runs no callback";
}

// Zero is a valid length and logs nothing, while a negative one and NaN log one warning each. All
// three still set the end value and run the callback in the first step. NaN needs its own case
// because every ordered comparison with it is false, so a check for less than zero alone lets it
// through.
TEST(Tween, ABadDurationArrivesOnTheFirstStep) {
  const float cases[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()};
  for (float duration : cases) {
    SCOPED_TRACE(duration);
    // Made anew for each duration, so the warning count below belongs to this case only.
    engine::LogCapture log;
    engine::UIGroup* group = Make("Fader")->AddComponent<engine::UIGroup>();
    Counter done;
    Tweens::Fade(group, 0.8f, duration).OnComplete(done.Callback());
    Frames(1);
    EXPECT_EQ(group->alpha, 0.8f);
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), duration == 0.0f ? 0u : 1u);
  }
}

TEST(Tween, KillingCompletingAndPausing) {
  engine::SceneObject* o = Make("Panel");
  Counter killed, completed, paused;
  Tween k = Tweens::Scale(o, 5.0f, 1.0f).OnComplete(killed.Callback());
  Frames(4);
  // The value is taken from the object rather than computed, since the point is only that it stays
  // put after the kill.
  const float where = o->localScale.x;
  k.Kill();
  Frames(4);
  EXPECT_EQ(o->localScale.x, where) << "killed where it was";
  EXPECT_EQ(killed.calls, 0);

  Tween c = Tweens::Scale(o, 2.0f, 1.0f).OnComplete(completed.Callback());
  Frames(2);
  // With true, Kill ends the tween as Complete does, setting the end value and running the
  // callback; the plain Kill above did neither.
  c.Kill(true);
  EXPECT_EQ(o->localScale.x, 2.0f) << "completing puts it at the end at once";
  EXPECT_EQ(completed.calls, 1);
  c.Complete();
  EXPECT_EQ(completed.calls, 1) << "an ended tween ignores every call";

  // This one starts from the 2 that the completed tween left, so half of its 0.5 s brings it to 3.
  Tween p = Tweens::Scale(o, 4.0f, 0.5f).SetEase(Ease::Linear).OnComplete(paused.Callback());
  Frames(4);
  p.Pause();
  EXPECT_FALSE(p.IsPlaying());
  // Ten frames are more than the four still to go, so a pause that only hid the progress would
  // show 4 here. After Play the remaining four frames are still needed.
  Frames(10);
  EXPECT_FLOAT_EQ(o->localScale.x, 3.0f);
  p.Play();
  Frames(4);
  EXPECT_EQ(o->localScale.x, 4.0f);
  EXPECT_EQ(paused.calls, 1);
}

// The object goes after 0.125 s, and the ten frames that follow pass the 0.5 s at which the tween
// would have ended. No completion is reported, so code that waits for OnComplete must not count on
// it when the target can be destroyed.
TEST(Tween, ATweenWhoseTargetGoesEndsSilently) {
  engine::SceneObject* coin = Make("Coin");
  Counter done;
  Tween t = Tweens::Scale(coin, 2.0f, 0.5f).OnComplete(done.Callback());
  Frames(2);
  engine::Scene::Current().Destroy(coin);
  Frames(10);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(done.calls, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// A missing target is logged and gives a handle that is not active. Callers can still chain
// setters and call Complete on it without checking first, and stepping afterwards finds nothing to
// drive.
TEST(Tween, NoTargetGivesAnInactiveHandleAndAnError) {
  engine::LogCapture log;
  Tween t = Tweens::Scale(nullptr, 2.0f, 0.5f);
  EXPECT_FALSE(t.IsActive());
  t.SetEase(Ease::InBack).SetLoops(3).Pause();
  t.Complete();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Tweens:: Scale without a target"));
  Frames(2);
}

TEST(Tween, EveryKindOfTargetIsDriven) {
  engine::SceneObject* o = Make("Widget");
  auto* group = o->AddComponent<engine::UIGroup>();
  auto* image = o->AddComponent<engine::UIImage>();
  auto* sprite = o->AddComponent<engine::SpriteRenderer>();
  auto* rect = o->AddComponent<engine::UIRect>();
  // The colour tweens get objects of their own, because Color and Fade on the same component would
  // both write its alpha.
  engine::UIImage* tinted = Make("Tinted")->AddComponent<engine::UIImage>();
  engine::SpriteRenderer* glow = Make("Glow")->AddComponent<engine::SpriteRenderer>();
  float value = 0.0f;
  Tweens::Fade(group, 0.0f, 0.5f);
  Tweens::Fade(image, 0.5f, 0.5f);
  Tweens::Fade(sprite, 0.25f, 0.5f);
  Tweens::Color(tinted, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f), 0.5f);
  Tweens::Color(glow, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f), 0.5f);
  // Two tweens on the same rect run side by side, since they drive different fields and making the
  // second does not end the first.
  Tweens::Size(rect, glm::vec2(300.0f, 40.0f), 0.5f);
  Tweens::AnchoredPosition(rect, glm::vec2(10.0f, -20.0f), 0.5f);
  Tweens::Value(3.0f, 7.0f, 0.5f, [&value](float v) { value = v; });
  // Eight frames are the full 0.5 s, and each end value is compared exactly: the last step must
  // set the target value itself, not one that is merely close.
  Frames(8);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(image->color, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f)) << "a fade touches the alpha only";
  EXPECT_EQ(sprite->color.a, 0.25f);
  EXPECT_EQ(tinted->color, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
  EXPECT_EQ(glow->color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
  EXPECT_EQ(rect->sizeDelta, glm::vec2(300.0f, 40.0f));
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(10.0f, -20.0f));
  EXPECT_EQ(value, 7.0f);
}

// A value tween only calls a function, so it has no object to follow. The owner passed last gives
// it one: Kill by that object finds it, and it ends when the object is destroyed.
TEST(Tween, AValueTweenEndsWithItsOwnerAndKillByTargetTakesOnlyThatTarget) {
  engine::SceneObject* owner = Make("Counter");
  engine::SceneObject* other = Make("Other");
  float shown = 0.0f;
  Tween counting = Tweens::Value(0.0f, 100.0f, 1.0f, [&shown](float v) { shown = v; }, owner);
  Tween kept = Tweens::Scale(other, 2.0f, 1.0f);
  Tween scaled = Tweens::Scale(owner, 2.0f, 1.0f);
  Frames(2);
  // The two are the value tween that names the owner and the scale that drives it; the scale on
  // the other object stays.
  EXPECT_EQ(Tweens::Kill(owner), 2u);
  EXPECT_FALSE(counting.IsActive());
  EXPECT_FALSE(scaled.IsActive());
  EXPECT_TRUE(kept.IsActive());

  Tween again = Tweens::Value(0.0f, 100.0f, 1.0f, [&shown](float v) { shown = v; }, owner);
  engine::Scene::Current().Destroy(owner);
  // This still holds what the first count had reached, a value above 0. The second count starts
  // from 0, so even one step of it would change the number and fail the check.
  const float before = shown;
  Frames(4);
  EXPECT_EQ(shown, before) << "the owner went: nothing more is set";
  EXPECT_FALSE(again.IsActive());
}

// A cloned component gets an empty handle. If the copy kept the original's, killing or pausing the
// tween through the clone would stop the original's animation.
TEST(Tween, ACloneDoesNotShareItsOriginalsTween) {
  struct Holder : engine::Component {
    ENGINE_COMPONENT(Holder)
   public:
    Tween tween;
  };
  engine::SceneObject* o = Make("Holder");
  Holder* original = o->AddComponent<Holder>();
  original->tween = Tweens::Scale(o, 2.0f, 1.0f);
  engine::SceneObject* copy = engine::Scene::Current().Clone(*o, nullptr);
  EXPECT_FALSE(copy->GetComponent<Holder>()->tween.IsActive());
  EXPECT_TRUE(original->tween.IsActive());
  Tween plain = original->tween;  // outside a clone a copy is the same tween
  EXPECT_TRUE(plain == original->tween);
  EXPECT_TRUE(plain.IsActive());
}

TEST(Tween, FinishedTweensAreReusedAndOldHandlesStayDead) {
  engine::SceneObject* o = Make("Reused");
  // One frame long, so it has ended well before the second tween is made and its record is free
  // again.
  Tween first = Tweens::Scale(o, 2.0f, 0.0625f);
  Frames(2);
  EXPECT_FALSE(first.IsActive());
  Tween second = Tweens::Scale(o, 3.0f, 1.0f);
  EXPECT_TRUE(second.IsActive());
  EXPECT_FALSE(first.IsActive()) << "the record is reused, the old handle does not come back";
  // The old handle must not reach the tween that now uses the record, so this kill has no effect
  // on the second one.
  first.Kill();
  EXPECT_TRUE(second.IsActive());
}

// The first step goes a, b; b lasts one frame and ends, making c and d. The step carries on with
// c, then d, which has no length and ends at once, making e, and e plays too. That gives "abcde",
// with c killed only after it has played.
TEST(Tween, TweensMadeDuringTheStepPlayInThatStepAfterTheOthersInTheOrderMade) {
  engine::SceneObject* owner = Make("Owner");
  std::string log;
  // The tween's value is ignored: each step a tween plays adds its letter, so the log is the order
  // of play. The log is captured by reference and the letter by value, as the parameter is gone
  // when the tween runs.
  auto note = [&log](char c) { return [&log, c](float) { log += c; }; };
  // No kill here can return 99, so the check on 1 also fails if the inner callback never ran.
  std::size_t killedByCallback = 99;
  Tween a = Tweens::Value(0.0f, 1.0f, 1.0f, note('a'));
  Tweens::Value(0.0f, 1.0f, kDt, note('b')).OnComplete([&] {
    Tweens::Value(0.0f, 1.0f, 1.0f, note('c'), owner);
    // No length: it ends in the step it is made, and so does what it makes.
    Tweens::Value(0.0f, 1.0f, 0.0f, note('d')).OnComplete([&] {
      Tweens::Value(0.0f, 1.0f, 1.0f, note('e'));
      killedByCallback = Tweens::Kill(owner);  // reaches 'c', made in this step
    });
  });
  Frames(1);
  EXPECT_EQ(log, "abcde");
  EXPECT_EQ(killedByCallback, 1u);
  // Of the five, b and d reached their ends and c was killed through its owner.
  EXPECT_EQ(Tweens::ActiveCount(), 2u) << "a and e";
  log.clear();
  Frames(1);
  // The next step shows that e, made in the middle of the last one, keeps its place after a and
  // that c is really gone.
  EXPECT_EQ(log, "ae");
  EXPECT_TRUE(a.IsActive());
}
