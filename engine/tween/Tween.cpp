/*
 * Implements Tween as a light handle, an index plus a generation, over records held by the current
 * world's TweenSet. Each operation looks its record up again through Live and does nothing when
 * there is none, so a handle may outlive its tween. Setters write to the record and return the
 * handle for chaining; children are added through TweenSet::AddChild, and ending goes through
 * TweenSet::End.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <string_view>

#include "engine/routine/Routine.h"
#include "engine/tween/TweenSet.h"
#include "engine/world/World.h"

namespace engine {
namespace {

// The record behind `tween` in the current world, with its index; nullptr
// when there is none (no world, never made, ended).
TweenRecord* Live(const Tween& tween, std::uint32_t* index = nullptr) {
  TweenSet* set = World::FindInCurrent<TweenSet>();
  return set != nullptr ? set->Find(tween, index) : nullptr;
}

}  // namespace

// A copy made while cloning gets generation 0, so it does not carry over the source's claim to its
// tween.
Tween::Tween(const Tween& other)
    : index_(other.index_), generation_(detail::CloningNow() ? 0 : other.generation_) {}

bool Tween::IsActive() const { return Live(*this) != nullptr; }

bool Tween::IsPlaying() const {
  const TweenRecord* r = Live(*this);
  return r != nullptr && !r->paused;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenRecord* r = Live(*this)) r->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Negative, infinite and NaN delays all become 0; NaN fails the first comparison.
  if (TweenRecord* r = Live(*this)) r->delay = seconds >= 0.0f && std::isfinite(seconds) ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenRecord* r = Live(*this)) {
    // Any negative count is stored as -1 and 0 becomes 1, so SetLoops(-5) stores -1.
    r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    r->loopType = type;
  }
  return *this;
}

Tween& Tween::OnComplete(InlineCallback<> callback) {
  if (TweenRecord* r = Live(*this)) r->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::Append(Tween tween) {
  std::uint32_t sequence, child;
  // The child's start is the sequence's present duration, whereas Join passes the start of the
  // last child so that both begin together.
  if (TweenRecord* s = Live(*this, &sequence); s != nullptr && Live(tween, &child) != nullptr)
    TweenSet::Current().AddChild(sequence, child, s->duration, "Append");
  return *this;
}

Tween& Tween::Join(Tween tween) {
  std::uint32_t sequence, child;
  if (TweenRecord* s = Live(*this, &sequence); s != nullptr && Live(tween, &child) != nullptr)
    TweenSet::Current().AddChild(sequence, child, s->lastChildStart, "Join");
  return *this;
}

Tween& Tween::Insert(float seconds, Tween tween) {
  std::uint32_t sequence, child;
  if (Live(*this, &sequence) != nullptr && Live(tween, &child) != nullptr)
    TweenSet::Current().AddChild(sequence, child, seconds, "Insert");
  return *this;
}

Tween& Tween::AppendInterval(float seconds) {
  // Only the length grows: after an interval of 0.5 on a duration of 2, the next Append starts at
  // 2.5, while Join still uses the earlier child's start.
  if (TweenRecord* s = Live(*this); s != nullptr && s->kind == TweenKind::Sequence && !s->started)
    s->duration += seconds > 0.0f && std::isfinite(seconds) ? seconds : 0.0f;
  return *this;
}

Tween& Tween::PrependInterval(float seconds) {
  TweenRecord* s = Live(*this);
  if (s == nullptr || s->kind != TweenKind::Sequence || s->started) return *this;
  const float shift = seconds > 0.0f && std::isfinite(seconds) ? seconds : 0.0f;
  // Children, duration and lastChildStart must move together. Starts 0 and 1 in a duration of 3,
  // shifted by 0.5, become 0.5 and 1.5 in 3.5, and a later Join still lines up.
  for (TweenRecord::Child& child : s->children) child.start += shift;
  s->duration += shift;
  s->lastChildStart += shift;
  return *this;
}

Tween& Tween::AppendCallback(InlineCallback<> callback) {
  const TweenRecord* s = Live(*this);
  if (s == nullptr) return *this;
  return InsertCallback(s->duration, std::move(callback));
}

Tween& Tween::InsertCallback(float seconds, InlineCallback<> callback) {
  std::uint32_t sequence;
  if (Live(*this, &sequence) == nullptr) return *this;
  TweenSet& set = TweenSet::Current();
  // The callback becomes a zero-length tween of its own; the sequence is held by index across
  // Make, not by record pointer.
  Tween point = set.Make(TweenKind::Callback, nullptr, 0.0f);
  std::uint32_t child;
  TweenRecord* c = set.Find(point, &child);
  c->onComplete = std::move(callback);
  // A refused point is killed so that it does not stay behind as a separate tween.
  if (!set.AddChild(sequence, child, seconds, "InsertCallback")) point.Kill();
  return *this;
}

void Tween::Pause() {
  if (TweenRecord* r = Live(*this)) r->paused = true;
}

void Tween::Play() {
  // Clears the pause flag only; a tween that has ended is not revived.
  if (TweenRecord* r = Live(*this)) r->paused = false;
}

void Tween::Kill(bool complete) {
  std::uint32_t index;
  if (Live(*this, &index) != nullptr) TweenSet::Current().End(index, complete);
}

void Tween::Complete() { Kill(true); }

}  // namespace engine
