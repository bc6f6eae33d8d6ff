#pragma once
// Publishes how far through a fixed duration a routine is, frame by frame,
// for code that drives a value sweep from a subscriber (a pulse, a fill)
// rather than from a tweener. Not the screens' A/B tweeners, and not
// engine::Tween (the engine's value tween): Utility::Tween only counts time.
//
//   engine::Subject<float> progress;
//   _ltt.Add(progress.Subscribe([this](float p) { SetPulse(p); }));
//   Utility::Tween::TweenPercentage(this, 0.5f, progress);

#include "engine/reactive/Subject.h"
#include "engine/routine/Routine.h"

namespace engine {
class Component;
}

namespace Utility {

class Tween {
 public:
  Tween() = delete;

  // Publishes p = (game time - start) / duration on `percentageSignal`: 0 at
  // once, then once a frame; at the first frame after a published p >= 1 it
  // publishes exactly 1 and ends. The regular values are not clamped, so the
  // last of them may pass 1; a final 1 always follows. A duration of 0 or
  // less (or NaN) has no progress to show: it publishes 1 at once and ends.
  // `percentageSignal` must outlive the routine (a member of the component
  // that owns it, for example).
  static engine::Routine TweenFromToRoutine(float duration, engine::Subject<float>& percentageSignal);

  // Starts TweenFromToRoutine on `component`, which owns it from then on (it
  // ends when the component is disabled or destroyed); the running routine,
  // or an empty handle when the component is not active.
  static engine::RoutineHandle TweenPercentage(engine::Component* component, float duration,
                                               engine::Subject<float>& percentageSignal);
};

}  // namespace Utility
