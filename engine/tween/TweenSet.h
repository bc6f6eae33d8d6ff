#pragma once
// The current world's tweens: the storage and the stepping behind Tween and
// Tweens. Records live in a slot table, so a callback that makes tweens while
// others are advanced never moves a record; a finished record's slot is
// reused (its generation counted up, so old handles read as inactive) and
// keeps a sequence's child list, so a pulse started every frame allocates
// nothing.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/container/SlotTable.h"
#include "engine/container/WalkSafeList.h"
#include "engine/core/Handle.h"
#include "engine/reactive/InlineCallback.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class TweenKind : std::uint8_t {
  LocalScale,
  LocalPosition,
  GroupAlpha,
  ImageColor,
  ImageAlpha,
  SpriteColor,
  SpriteAlpha,
  RectSize,
  RectAnchoredPosition,
  Value,     // through a setter
  Callback,  // a point on a sequence's timeline
  Sequence,
};

struct TweenRecord {
  TweenKind kind = TweenKind::Value;
  bool killed = false;     // ended without completing
  bool completed = false;  // arrived; its callback ran
  bool started = false;    // its start value was read
  bool paused = false;
  bool nested = false;     // belongs to a sequence
  bool hasTarget = false;  // ends when the target goes
  Handle<Object> target;
  glm::vec4 from{0.0f};
  glm::vec4 to{0.0f};
  float duration = 0.0f;  // one loop (a sequence: its timeline)
  float delay = 0.0f;
  float elapsed = 0.0f;   // seconds advanced, delay included (top level only)
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  int loops = 1;          // -1: for ever
  int loopsDone = 0;      // a sequence's finished loops
  std::int64_t madeInFrame = 0;
  InlineCallback<> onComplete;
  InlineCallback<float> setter;

  struct Child {
    float start;          // on the sequence's timeline
    std::uint32_t index;  // its record
  };
  std::vector<Child> children;  // a sequence's, in the order added
  float lastChildStart = 0.0f;  // where Join puts the next one
};

class TweenSet {
 public:
  static TweenSet& Current();

  // A new record of `kind`, playing at top level.
  Tween Make(TweenKind kind, const Object* target, float duration);
  // The record behind a handle, or nullptr when it is no longer active.
  TweenRecord* Find(const Tween& tween, std::uint32_t* index = nullptr);

  void Step(float delta, std::int64_t frame);
  // Ends a record and everything in it: killed, or completed first.
  void End(std::uint32_t index, bool complete);
  // Adds `child` to sequence `sequence` at `start`; false (logged) when it cannot.
  bool AddChild(std::uint32_t sequence, std::uint32_t child, float start, std::string_view operation);

  std::size_t KillTarget(const Object* target, bool complete);
  std::size_t ActiveCount() const;

 private:
  // Advances record `index` to `elapsed` seconds (its delay included);
  // true once it has ended (completed or killed).
  bool Advance(std::uint32_t index, float elapsed);
  bool AdvanceSequence(std::uint32_t index, float time);
  void AdvanceChildren(std::uint32_t index, float local);
  void ResetChildren(std::uint32_t index);
  // Puts a record at its end and runs its callback (children first).
  void Finish(std::uint32_t index);
  void Apply(TweenRecord& r, float eased);
  void ReadStart(TweenRecord& r);
  bool TargetGone(const TweenRecord& r) const;
  void Free(std::uint32_t index);
  void Sweep();
  static float TotalTime(const TweenRecord& r);
  // An index in active_ is its own mark: SlotHandle::kNone, which no record
  // takes (the table would need 2^32 slots first; Make checks it), reads as
  // dead, so the walk streams through 4-byte entries.
  struct IndexMark {
    static bool Alive(std::uint32_t index) { return index != SlotHandle::kNone; }
    static void Kill(std::uint32_t& index) { index = SlotHandle::kNone; }
  };

  SlotTable<TweenRecord> records_;         // a handle is its slot and generation
  // Top-level records, in the order made. Walked with those made during the
  // walk: a tween made by a callback of the step is advanced in that step.
  WalkSafeList<std::uint32_t, IndexMark> active_;
  bool dirty_ = false;                     // active_ holds ended or nested records
};

}  // namespace engine
