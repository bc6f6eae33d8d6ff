#pragma once
// The tween library: tweens of one property of one target (a scene object's
// scale or position, a UI group's alpha, an image's or a sprite's colour or
// alpha, a UI rectangle's size or anchored position, or any float through a
// setter), and sequences that play tweens, intervals and callbacks on one
// timeline. Made by engine::Tweens (Tweens.h); this is the handle.
//
//   engine::Tween pulse = engine::Tweens::Sequence()
//       .Append(engine::Tweens::Scale(badge, 1.5f, 0.25f))
//       .Append(engine::Tweens::Scale(badge, 1.0f, 0.25f));
//   fade.SetEase(engine::Ease::InOutBack).OnComplete([this] { Hide(); });
//
// Promises:
// - Tweens advance once per frame, in the frame's after-routines step, by the
//   runtime's frame delta. One made during a frame reads its start value in
//   that frame's step (when it has no delay) and moves from the next frame
//   on, so a tween of d seconds arrives d seconds after it was made.
// - The start value is the property as it is when the tween starts (after its
//   delay; in a sequence, when the sequence reaches it).
// - A duration of 0 arrives on the first step; a negative or non-finite one
//   is logged as a warning and does the same.
// - OnComplete runs once, when the tween arrives (after its last loop) or is
//   completed with Complete / Kill(true); never after Kill().
// - A tween whose target is destroyed ends at once, silently (no callback).
// - A handle reads as inactive once its tween completed or was killed; then
//   every call on it does nothing. Handles are weak: dropping one does not
//   stop its tween. A cloned component does not inherit its original's.
// - Nothing allocates per frame; making tweens reuses finished ones' storage.
//
// Main thread only; the tweens live in the current world.

#include <cstdint>

#include "engine/reactive/InlineCallback.h"
#include "engine/tween/Easing.h"

namespace engine {

enum class LoopType : std::uint8_t {
  Restart,  // each loop starts again from the start value
  Yoyo,     // every other loop plays backwards (tweens only; sequences restart)
};

class Tween {
 public:
  Tween() = default;
  Tween(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}
  Tween(const Tween& other);
  Tween& operator=(const Tween& other) = default;

  // Not completed and not killed.
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;

  // Settings; each returns the handle for chaining.
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // `loops` plays (-1: for ever; 0 counts as 1).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Replaces the completion callback.
  Tween& OnComplete(InlineCallback<> callback);

  // Sequences (a handle made by Tweens::Sequence). A tween given to a
  // sequence belongs to it from then on: it plays on the sequence's
  // timeline, not on its own, and its settings count as they are when it is
  // added. Tweens are added before the sequence starts; a late addition, an
  // inactive tween or one already in a sequence is logged and ignored.
  // Append: after everything added so far. Join: at the same time as the
  // tween added last. Insert: at `seconds` from the start.
  Tween& Append(Tween tween);
  Tween& Join(Tween tween);
  Tween& Insert(float seconds, Tween tween);
  Tween& AppendInterval(float seconds);
  // Moves everything added so far `seconds` later.
  Tween& PrependInterval(float seconds);
  Tween& AppendCallback(InlineCallback<> callback);
  Tween& InsertCallback(float seconds, InlineCallback<> callback);

  // Stops and resumes advancing (a tween inside a sequence follows the
  // sequence instead).
  void Pause();
  void Play();
  // Ends the tween where it is, without its callback; with `complete`, as
  // Complete() does.
  void Kill(bool complete = false);
  // Puts the tween at its end (a sequence: every part in order, their
  // callbacks included), runs its callback and ends it.
  void Complete();

  friend bool operator==(const Tween& a, const Tween& b) {
    return a.index_ == b.index_ && a.generation_ == b.generation_;
  }

 private:
  friend class TweenSet;
  std::uint32_t index_ = 0;       // its record in the world's tween set
  std::uint32_t generation_ = 0;  // the record's generation when made; 0: no tween
};

}  // namespace engine
