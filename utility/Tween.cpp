/*
 * Runs a coroutine that publishes elapsed time over duration each frame; TweenPercentage hands it
 * to a component to run.
 */
#include "utility/Tween.h"

#include "engine/core/Component.h"
#include "engine/runtime/Time.h"

namespace Utility {

engine::Routine Tween::TweenFromToRoutine(float duration, engine::Subject<float>& percentageSignal) {
  // 0/0 would publish NaN, and a negative duration would never reach 1.
  if (duration > 0.0f) {
    const double start = engine::Time::time();
    float p = 0.0f;
    while (p < 1.0f) {
      // With a duration of 0.5 and frames 0.2 apart, this gives 0, 0.4, 0.8 and 1.2, then the
      // final 1 follows.
      p = static_cast<float>((engine::Time::time() - start) / duration);
      percentageSignal.OnNext(p);
      co_await engine::NextFrame();
    }
  }
  percentageSignal.OnNext(1.0f);
}

engine::RoutineHandle Tween::TweenPercentage(engine::Component* component, float duration,
                                             engine::Subject<float>& percentageSignal) {
  // Without a component nothing is published, not even the final 1.
  if (component == nullptr) return {};
  return component->StartRoutine(TweenFromToRoutine(duration, percentageSignal));
}

}  // namespace Utility
