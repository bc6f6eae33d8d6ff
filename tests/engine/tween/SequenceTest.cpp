// Sequences of the tween library: one timeline of tweens, intervals and
// callbacks, played, looped and completed as one.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/frame/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"

using engine::Ease;
using engine::Tween;
using engine::Tweens;

namespace {

// One sixteenth is a power of two, so sums of frames carry no rounding error: 4 frames are exactly
// 0.25 s and 16 exactly 1 s. Part boundaries therefore fall on a frame, and the tests can compare
// end values with EXPECT_EQ.
constexpr float kDt = 0.0625f;

void Frames(int n) {
  for (int i = 0; i < n; ++i) engine::Runtime::Get().RunFrame(kDt);
}

engine::SceneObject* Make(const char* name) { return engine::Scene::Current().CreateObject(name); }

// With a linear ease, half the time means half the way, so the expected values can be worked out
// by hand. The handle comes back, so OnComplete can still be chained on the part before it goes
// into the sequence.
Tween Linear(Tween t) { return t.SetEase(Ease::Linear); }

}  // namespace

// The timeline in seconds: fade 0 to 0.25, rate 0.25 to 0.75, interval 0.75 to 1.0, the callback
// at 1.0, cancel 1.0 to 1.25. The frame counts below add up along it, so changing one length
// shifts every later check.
TEST(Sequence, PlaysItsPartsOneAfterAnotherWithIntervalsAndCallbacks) {
  engine::SceneObject* prompt = Make("Prompt");
  engine::UIGroup* group = prompt->AddComponent<engine::UIGroup>();
  engine::SceneObject* rate = Make("Rate");
  engine::SceneObject* cancel = Make("Cancel");
  group->alpha = 0.0f;
  rate->localScale = cancel->localScale = glm::vec3(0.0f);
  std::string log;
  Tween s = Tweens::Sequence()
                .Append(Linear(Tweens::Fade(group, 1.0f, 0.25f)))
                .Append(Linear(Tweens::Scale(rate, 1.0f, 0.5f)).OnComplete([&log] { log += "rate "; }))
                .AppendInterval(0.25f)
                .AppendCallback([&log] { log += "pause-over "; })
                .Append(Linear(Tweens::Scale(cancel, 1.0f, 0.25f)))
                .OnComplete([&log] { log += "done"; });
  Frames(2);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_EQ(rate->localScale.x, 0.0f) << "not started yet";
  // Eight frames in all: rate has run 0.25 s of its 0.5 s, hence 0.5.
  Frames(6);  // 0.5 s
  EXPECT_FLOAT_EQ(rate->localScale.x, 0.5f);
  Frames(4);  // 0.75 s: the rate button is done, the interval runs
  EXPECT_EQ(rate->localScale.x, 1.0f);
  EXPECT_EQ(log, "rate ");
  // The callback sits exactly where the interval ends and cancel begins, so it has run while
  // cancel is still at 0.
  Frames(4);  // 1.0 s
  EXPECT_EQ(log, "rate pause-over ");
  EXPECT_EQ(cancel->localScale.x, 0.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(cancel->localScale.x, 0.5f);
  Frames(2);
  EXPECT_EQ(cancel->localScale.x, 1.0f);
  EXPECT_EQ(log, "rate pause-over done");
  EXPECT_FALSE(s.IsActive());
}

// Join takes the start of the part appended before it, so both scales begin at 0.125 s. Sound ends
// at 0.375 s and vibration at 0.625 s, which is frame 10 and the end of the sequence. Insert uses
// an absolute time and leaves the others where they are.
TEST(Sequence, JoinedPartsStartTogetherAndTheSequenceEndsWithTheLongest) {
  engine::SceneObject* sound = Make("Sound");
  engine::SceneObject* vibration = Make("Vibration");
  engine::UIRect* background = Make("Background")->AddComponent<engine::UIRect>();
  sound->localScale = vibration->localScale = glm::vec3(0.0f);
  int done = 0;
  Tweens::Sequence()
      .AppendInterval(0.125f)
      .Append(Linear(Tweens::Scale(sound, 1.0f, 0.25f)))
      .Join(Linear(Tweens::Scale(vibration, 1.0f, 0.5f)))
      .Insert(0.0f, Linear(Tweens::Size(background, glm::vec2(100.0f, 300.0f), 0.25f)))
      .OnComplete([&done] { ++done; });
  Frames(2);
  EXPECT_EQ(sound->localScale.x, 0.0f) << "the interval at its start";
  EXPECT_FLOAT_EQ(background->sizeDelta.y, 200.0f) << "inserted at 0: it runs meanwhile";
  // At 0.25 s both have run 0.125 s: half of sound's 0.25 s, but a quarter of vibration's 0.5 s.
  Frames(2);
  EXPECT_FLOAT_EQ(sound->localScale.x, 0.5f);
  EXPECT_FLOAT_EQ(vibration->localScale.x, 0.25f);
  Frames(2);
  EXPECT_EQ(sound->localScale.x, 1.0f);
  // Sound was the last part appended, yet its end does not complete the sequence while the joined
  // one still runs.
  EXPECT_EQ(done, 0);
  Frames(4);
  EXPECT_EQ(vibration->localScale.x, 1.0f);
  EXPECT_EQ(done, 1);
}

// Both parts are made while the scale is 1. Had the second read its start then, it would go from 1
// to 1 and the check at 0.375 s would find 1 instead of 1.25.
TEST(Sequence, ALaterPartStartsFromWhereTheEarlierOneLeftTheValue) {
  engine::SceneObject* badge = Make("Badge");
  Tweens::Sequence()
      .Append(Linear(Tweens::Scale(badge, 1.5f, 0.25f)))
      .Append(Linear(Tweens::Scale(badge, 1.0f, 0.25f)));
  Frames(4);
  EXPECT_EQ(badge->localScale.x, 1.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(badge->localScale.x, 1.25f) << "down from 1.5, not from the 1 it had when made";
  Frames(2);
  EXPECT_EQ(badge->localScale.x, 1.0f);
}

TEST(Sequence, PrependingAnIntervalMovesEverythingLater) {
  engine::SceneObject* o = Make("Late");
  // The interval is put in front after the scale was appended, so the scale moves from 0 to 0.25 s
  // to 0.25 to 0.5 s. Six frames are 0.375 s, half-way from 1 to 3.
  Tweens::Sequence().Append(Linear(Tweens::Scale(o, 3.0f, 0.25f))).PrependInterval(0.25f);
  Frames(4);
  EXPECT_EQ(o->localScale.x, 1.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(o->localScale.x, 2.0f);
}

TEST(Sequence, CompletingItFinishesEveryPartInOrder) {
  engine::SceneObject* a = Make("A");
  engine::SceneObject* b = Make("B");
  std::string order;
  Tween s = Tweens::Sequence()
                .Append(Tweens::Scale(a, 2.0f, 1.0f).OnComplete([&order] { order += "a "; }))
                .AppendCallback([&order] { order += "call "; })
                .Append(Tweens::Scale(b, 3.0f, 1.0f).OnComplete([&order] { order += "b "; }))
                .OnComplete([&order] { order += "sequence"; });
  // Only 0.1875 s have passed: the first part is under way, and the callback and the second part
  // have not been reached. Complete must still run all of them, in timeline order, with the
  // sequence's own callback last.
  Frames(3);
  s.Complete();
  EXPECT_EQ(order, "a call b sequence");
  EXPECT_EQ(a->localScale.x, 2.0f);
  EXPECT_EQ(b->localScale.x, 3.0f);
  // Long enough to pass the 1 s mark where the first part would have ended by itself, so a
  // completed sequence that still ran would log "a " twice.
  Frames(20);
  EXPECT_EQ(order, "a call b sequence");
}

// One loop is 0.25 s with the callback at its very end. Each loop scales from 1 again: 1.5 at
// 0.375 s would be 2 if the second loop began where the first one ended.
TEST(Sequence, LoopsStartTheTimelineAgain) {
  engine::SceneObject* o = Make("Pulse");
  int loopsSeen = 0, done = 0;
  Tweens::Sequence()
      .Append(Linear(Tweens::Scale(o, 2.0f, 0.25f)))
      .AppendCallback([&loopsSeen] { ++loopsSeen; })
      .SetLoops(3)
      .OnComplete([&done] { ++done; });
  Frames(6);  // 0.375 s: half-way through the second loop
  EXPECT_FLOAT_EQ(o->localScale.x, 1.5f);
  EXPECT_EQ(loopsSeen, 1);
  // Twelve frames are exactly three loops. The callback at the end of the last loop still counts,
  // while OnComplete runs once for the whole sequence and not per loop.
  Frames(6);
  EXPECT_EQ(loopsSeen, 3);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(o->localScale.x, 2.0f);
}

TEST(Sequence, RefusesWhatCannotJoinIt) {
  engine::SceneObject* o = Make("Refused");
  engine::LogCapture log;
  Tween part = Tweens::Scale(o, 2.0f, 1.0f);
  Tween first = Tweens::Sequence().Append(part);
  Tween second = Tweens::Sequence().Append(part);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Tween:: Append of a tween that is in a sequence already"));
  Tween notASequence = Tweens::Scale(o, 3.0f, 1.0f);
  notASequence.Append(Tweens::Scale(o, 4.0f, 1.0f));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "on a tween that is not a sequence"));
  first.Append(first);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "of a sequence into itself"));
  // One frame is enough to start the sequence, and from then on its timeline takes no more parts.
  Frames(1);
  first.Append(Tweens::Scale(o, 5.0f, 1.0f));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "on a sequence that has started"));
  // The exact count also shows that the valid first Append logged nothing and that each refusal
  // logs once.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);
  (void)second;
}

TEST(Sequence, ACallbackThatKillsItsSequenceStopsTheRest) {
  engine::SceneObject* o = Make("Cut");
  Tween s;
  bool after = false;
  // The callback captures s by reference because the handle exists only once the whole chain has
  // returned. It runs in the first step, when s is assigned; a copy taken here would be an empty
  // handle.
  s = Tweens::Sequence()
          .AppendCallback([&s] { s.Kill(); })
          .Append(Tweens::Scale(o, 2.0f, 0.25f).OnComplete([&after] { after = true; }));
  Frames(8);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(o->localScale.x, 1.0f);
  EXPECT_FALSE(after);
}

// A lone tween whose target goes ends without its callback. Inside a sequence only that part is
// lost: the next one plays and the sequence still completes.
TEST(Sequence, APartWhoseTargetGoesIsSkippedAndTheRestPlays) {
  engine::SceneObject* gone = Make("Gone");
  engine::SceneObject* stays = Make("Stays");
  int done = 0;
  Tweens::Sequence()
      .Append(Tweens::Scale(gone, 2.0f, 0.25f))
      .Append(Linear(Tweens::Scale(stays, 2.0f, 0.25f)))
      .OnComplete([&done] { ++done; });
  Frames(1);
  engine::Scene::Current().Destroy(gone);
  // Nine frames in all are 0.5625 s, past the full 0.5 s of both parts, so the check holds whether
  // or not the lost part keeps its time.
  Frames(8);
  EXPECT_EQ(stays->localScale.x, 2.0f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}
