/*
 * Keeps tween records, advances them by the frame's delta and writes the eased values into scene
 * objects, UI elements, sprites or setters. Make fills a slot and lists it as active; Step walks
 * that list, and Advance either applies a value or hands over to Finish, while a sequence drives
 * its children through the same two methods. Ending a tween only sets a flag and marks the list
 * dirty. Sweep, at the end of a step, drops the entries and frees the slots, so callbacks can make
 * or end tweens in the middle of a walk.
 */
#include "engine/tween/TweenSet.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/frame/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/world/World.h"

namespace engine {
namespace {

// False for zero, negative, NaN and infinite values, so Advance never divides by one of them.
bool Usable(float seconds) { return seconds > 0.0f && std::isfinite(seconds); }

// Not clamped: from 0 to 10, an e of 1.1 gives 11, so an ease that overshoots shows as such.
glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float e) { return a + (b - a) * e; }

}  // namespace

TweenSet& TweenSet::Current() { return World::Current().Get<TweenSet>(); }

Tween TweenSet::Make(TweenKind kind, const Object* target, float duration) {
  const SlotHandle handle = records_.Acquire();
  const std::uint32_t index = handle.index;
  assert(IndexMark::Alive(index) && "TweenSet: a record index reads as active_'s dead mark");
  TweenRecord& r = records_.At(index);
  r.kind = kind;
  r.killed = r.completed = r.started = r.paused = r.nested = false;
  r.hasTarget = target != nullptr;
  r.target = const_cast<Object*>(target);
  r.from = r.to = glm::vec4(0.0f);
  r.duration = duration;
  r.delay = 0.0f;
  r.elapsed = 0.0f;
  r.ease = kDefaultEase;
  r.loopType = LoopType::Restart;
  r.loops = 1;
  r.loopsDone = 0;
  r.madeInFrame = Time::frameCount();
  r.onComplete.Reset();
  r.setter.Reset();
  r.children.clear();
  r.lastChildStart = 0.0f;
  active_.Add(index);
  Runtime::Get().AddStepHookOnce(FrameStep::AfterRoutines, &Tweens::StepFrame);
  return Tween(index, handle.generation);
}

// An ended record keeps its slot until the sweep, so a matching generation is not enough and the
// flags are checked too. A nested record is still found.
TweenRecord* TweenSet::Find(const Tween& tween, std::uint32_t* index) {
  TweenRecord* r = records_.Get(SlotHandle{tween.index_, tween.generation_});
  if (r == nullptr || r->killed || r->completed) return nullptr;
  if (index != nullptr) *index = tween.index_;
  return r;
}

void TweenSet::Step(float delta, std::int64_t frame) {
  // Frees wait until the step ends: a record's slot is not reused under it.
  active_.ForEachWithJoiners([&](std::uint32_t index) {
    // A nested record gets its time from its sequence; advancing it here as well would drive it
    // from two clocks.
    TweenRecord* r = records_.LiveAt(index);
    if (r == nullptr || r->killed || r->completed || r->nested) {
      dirty_ = true;
      return;
    }
    if (r->paused) return;
    // The delta covers time before a new tween existed. One made in frame 10 is advanced at 0
    // seconds there and first gains a delta in frame 11.
    if (r->madeInFrame != frame) r->elapsed += delta;
    if (Advance(index, r->elapsed)) dirty_ = true;
  });
  if (dirty_) Sweep();
}

// The time is passed in, not read from the record, because a child is advanced by its sequence's
// clock and its own elapsed is not used.
bool TweenSet::Advance(std::uint32_t index, float elapsed) {
  TweenRecord& r = records_.At(index);
  // A sequence goes on calling this for children that have ended; returning here keeps their
  // callbacks from running again.
  if (r.killed || r.completed) return true;
  if (elapsed < r.delay) return false;
  if (TargetGone(r)) {
    r.killed = true;
    return true;
  }
  // Read once the delay is over, not in Make, so the tween sets out from whatever value the target
  // has by then.
  if (!r.started) {
    r.started = true;
    ReadStart(r);
  }
  const float time = elapsed - r.delay;
  if (r.kind == TweenKind::Sequence) return AdvanceSequence(index, time);
  if (r.kind == TweenKind::Callback || !Usable(r.duration)) {
    Finish(index);
    return true;
  }
  const float played = time / r.duration;  // loops played, fractions included
  if (r.loops >= 0 && played >= static_cast<float>(r.loops)) {
    Finish(index);
    return true;
  }
  // With a duration of 0.5, a time of 0.8 gives 1.6 loops played: whole is 1 and position 0.6.
  // Loop 1 is odd, so yoyo mirrors it to 0.4. Mirroring before easing makes the way back retrace
  // the same curve.
  const float whole = std::floor(played);
  float position = played - whole;
  if (r.loopType == LoopType::Yoyo && static_cast<std::int64_t>(whole) % 2 == 1) position = 1.0f - position;
  Apply(r, Easing::Evaluate(r.ease, position));
  return false;
}

bool TweenSet::AdvanceSequence(std::uint32_t index, float time) {
  TweenRecord& s = records_.At(index);
  const float length = s.duration;
  // A sequence with nothing to last plays once, whatever its loops say.
  const int loops = length > 0.0f ? s.loops : 1;
  // Catches up on loops that ended within this step. With length 1, 3 loops and a time of 2.5, two
  // passes run and local is then 0.5. The last loop is left out, so its children are not reset
  // before Finish. A positive length is what lets an endless sequence get out of here.
  while (loops < 0 || s.loopsDone < loops - 1) {
    if (time < static_cast<float>(s.loopsDone + 1) * length) break;
    AdvanceChildren(index, length);  // what is left of this loop
    if (s.killed) return true;       // by one of its callbacks
    ResetChildren(index);
    ++s.loopsDone;
  }
  const float local = time - static_cast<float>(s.loopsDone) * length;
  AdvanceChildren(index, local);
  if (s.killed || s.completed) return true;
  // With a length of 0, local is already at the end, so the sequence finishes on its first step.
  if (loops >= 0 && s.loopsDone >= loops - 1 && local >= length) {
    Finish(index);
    return true;
  }
  return false;
}

void TweenSet::AdvanceChildren(std::uint32_t index, float local) {
  // No child joins a sequence once it has started, so the list stands still.
  const std::vector<TweenRecord::Child>& children = records_.At(index).children;
  // Children run in the order added, not by start time: when one step reaches two callbacks, the
  // one added first runs first. A child whose start has not come is left untouched, so its start
  // value is read at its turn.
  for (std::size_t i = 0; i < children.size(); ++i) {
    const TweenRecord::Child child = children[i];
    if (local < child.start) continue;
    Advance(child.index, local - child.start);
    if (records_.At(index).killed) return;
  }
}

void TweenSet::ResetChildren(std::uint32_t index) {
  for (const TweenRecord::Child& child : records_.At(index).children) {
    TweenRecord& c = records_.At(child.index);
    // A killed child sits out the later loops as well.
    if (c.killed) continue;
    c.completed = false;  // the start values read the first time stay
    if (c.kind == TweenKind::Sequence) {
      // A nested sequence of 3 loops ends with loopsDone at 2. Kept, with length 1, it would turn
      // a time of 0.3 into -1.7 and reach none of its children.
      c.loopsDone = 0;
      ResetChildren(child.index);
    }
  }
}

void TweenSet::Finish(std::uint32_t index) {
  TweenRecord& r = records_.At(index);
  if (r.killed || r.completed) return;
  if (TargetGone(r)) {
    r.killed = true;
    dirty_ = true;
    return;
  }
  // End can complete a tween that was never advanced, and a yoyo that ends at its start needs that
  // value to land on.
  if (!r.started) {
    r.started = true;
    ReadStart(r);
  }
  if (r.kind == TweenKind::Sequence) {
    // Children that have already ended return at once, so only the remaining ones land and call
    // back.
    for (std::size_t i = 0; i < r.children.size(); ++i) {
      Finish(r.children[i].index);
      if (r.killed) return;
    }
  } else if (r.kind != TweenKind::Callback) {
    // An even number of yoyo loops ends where it began.
    const bool backAtStart = r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0;
    Apply(r, backAtStart ? 0.0f : 1.0f);
  }
  // Set before the callback runs, so Find already reads this tween as ended from inside it.
  r.completed = true;
  dirty_ = true;
  if (r.onComplete) r.onComplete();
}

void TweenSet::End(std::uint32_t index, bool complete) {
  if (complete) {
    Finish(index);
  } else {
    // Children need no flag of their own: they advance only through this record and are freed with
    // it.
    records_.At(index).killed = true;
  }
  dirty_ = true;
}

// hasTarget tells a tween made without a target, which is never gone, from one whose target was
// destroyed.
bool TweenSet::TargetGone(const TweenRecord& r) const { return r.hasTarget && r.target.GetObject() == nullptr; }

// The casts rest on the kind alone, so Make must be given a target of the type its kind names.
// Both callers test TargetGone first.
void TweenSet::ReadStart(TweenRecord& r) {
  Object* o = r.target.GetObject();
  switch (r.kind) {
    case TweenKind::LocalScale: r.from = glm::vec4(static_cast<SceneObject*>(o)->localScale, 0.0f); break;
    case TweenKind::LocalPosition: r.from = glm::vec4(static_cast<SceneObject*>(o)->localPosition, 0.0f); break;
    case TweenKind::GroupAlpha: r.from.x = static_cast<UIGroup*>(o)->alpha; break;
    case TweenKind::ImageColor: r.from = static_cast<UIImage*>(o)->color; break;
    case TweenKind::ImageAlpha: r.from.x = static_cast<UIImage*>(o)->color.a; break;
    case TweenKind::SpriteColor: r.from = static_cast<SpriteRenderer*>(o)->color; break;
    case TweenKind::SpriteAlpha: r.from.x = static_cast<SpriteRenderer*>(o)->color.a; break;
    case TweenKind::RectSize: r.from = glm::vec4(static_cast<UIRect*>(o)->sizeDelta, 0.0f, 0.0f); break;
    case TweenKind::RectAnchoredPosition:
      r.from = glm::vec4(static_cast<UIRect*>(o)->anchoredPosition, 0.0f, 0.0f);
      break;
    case TweenKind::Value:
    case TweenKind::Callback:
    case TweenKind::Sequence: break;
  }
}

void TweenSet::Apply(TweenRecord& r, float eased) {
  Object* o = r.target.GetObject();
  const glm::vec4 v = Mix(r.from, r.to, eased);
  switch (r.kind) {
    case TweenKind::LocalScale: static_cast<SceneObject*>(o)->localScale = glm::vec3(v); break;
    case TweenKind::LocalPosition: static_cast<SceneObject*>(o)->localPosition = glm::vec3(v); break;
    case TweenKind::GroupAlpha: static_cast<UIGroup*>(o)->alpha = v.x; break;
    case TweenKind::ImageColor: static_cast<UIImage*>(o)->color = v; break;
    // Only alpha is written, so other code can change the colour while a fade runs.
    case TweenKind::ImageAlpha: static_cast<UIImage*>(o)->color.a = v.x; break;
    case TweenKind::SpriteColor: static_cast<SpriteRenderer*>(o)->color = v; break;
    case TweenKind::SpriteAlpha: static_cast<SpriteRenderer*>(o)->color.a = v.x; break;
    case TweenKind::RectSize: static_cast<UIRect*>(o)->sizeDelta = glm::vec2(v); break;
    case TweenKind::RectAnchoredPosition: static_cast<UIRect*>(o)->anchoredPosition = glm::vec2(v); break;
    case TweenKind::Value:
      if (r.setter) r.setter(v.x);
      break;
    case TweenKind::Callback:
    case TweenKind::Sequence: break;
  }
}

// A delay of 0.5 with 3 loops of 2 seconds gives 6.5. An unusable duration counts as 0, since
// Advance finishes such a tween at once.
float TweenSet::TotalTime(const TweenRecord& r) {
  const float delay = std::isfinite(r.delay) && r.delay > 0.0f ? r.delay : 0.0f;
  if (r.kind == TweenKind::Callback) return delay;
  const float one = Usable(r.duration) ? r.duration : 0.0f;
  return delay + one * static_cast<float>(std::max(1, r.loops));
}

bool TweenSet::AddChild(std::uint32_t sequence, std::uint32_t child, float start, std::string_view operation) {
  TweenRecord& s = records_.At(sequence);
  const char* refusal = nullptr;
  if (s.kind != TweenKind::Sequence) {
    refusal = " on a tween that is not a sequence";
  } else if (s.started) {
    refusal = " on a sequence that has started";
  } else if (child == sequence) {
    refusal = " of a sequence into itself";
  } else {
    const TweenRecord& c = records_.At(child);
    if (!records_.IsLive(child) || c.killed || c.completed) refusal = " of a tween that has ended";
    else if (c.nested) refusal = " of a tween that is in a sequence already";
    else if (c.started) refusal = " of a tween that has started";
  }
  if (refusal != nullptr) {
    Log::Error("Tween:: " + std::string(operation) + refusal);
    return false;
  }
  TweenRecord& c = records_.At(child);
  if (c.loops < 0) {
    Log::Warning("Tween:: " + std::string(operation) + " of a tween that loops for ever; in a sequence it plays once");
    c.loops = 1;
  }
  c.nested = true;
  // Advance does not look at paused, so a child can only be held by pausing its outermost
  // sequence.
  c.paused = false;
  dirty_ = true;
  // Written as a negation so that NaN is caught along with negative starts.
  if (!(start >= 0.0f) || !std::isfinite(start)) start = 0.0f;
  s.children.push_back(TweenRecord::Child{start, child});
  // A child of 2 seconds at 0.5 stretches a length of 1 to 2.5; one that ends earlier leaves it
  // alone.
  s.duration = std::max(s.duration, start + TotalTime(c));
  s.lastChildStart = start;
  return true;
}

std::size_t TweenSet::KillTarget(const Object* target, bool complete) {
  std::size_t count = 0;
  // End only sets flags, so it can run during the walk. A tween that a completion callback makes
  // on the same target joins the walk and is ended too.
  active_.ForEachWithJoiners([&](std::uint32_t index) {
    const TweenRecord* r = records_.LiveAt(index);
    if (r == nullptr || r->killed || r->completed || r->nested || !r->hasTarget) return;
    if (r->target.GetObject() != target) return;
    End(index, complete);
    ++count;
  });
  return count;
}

std::size_t TweenSet::ActiveCount() const {
  auto playing = [this](std::uint32_t index) {
    const TweenRecord* r = records_.LiveAt(index);
    return r != nullptr && !r->killed && !r->completed && !r->nested;
  };
  return active_.CountIf(playing);
}

void TweenSet::Free(std::uint32_t index) {
  // Children have left active_, so their slots are released only through their sequence, and
  // before its list is cleared.
  for (const TweenRecord::Child& child : records_.At(index).children) Free(child.index);
  // Emptied in place: the child list keeps its capacity for the slot's next
  // sequence, and Make sets every other field.
  records_.Release(records_.HandleAt(index), [](TweenRecord& r) {
    r.children.clear();
    r.target.Reset();
    r.onComplete.Reset();
    r.setter.Reset();
  });
}

void TweenSet::Sweep() {
  // Cleared first, so a mark set while records are being freed lasts until the next step.
  dirty_ = false;
  // Free neither walks nor changes active_, so the sweep is one pass.
  active_.DropIf([this](std::uint32_t index) {
    const TweenRecord* r = records_.LiveAt(index);
    if (r == nullptr) return true;
    if (r->killed || r->completed) {
      Free(index);
      return true;
    }
    return r->nested;  // its sequence holds it now
  });
}

}  // namespace engine
