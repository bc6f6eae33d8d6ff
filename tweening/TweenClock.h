#pragma once
// The two clocks and deltas a tweener can run on: the runtime's own (game
// time since start-up and the frame delta, never scaled by the scheduler)
// and the update scheduler's (TimeTotal and the scaled delta handed to
// OnSystemUpdate).

#include "engine/runtime/Time.h"
#include "update/UpdateSystem.h"

namespace Tweening {

struct TweenClock {
  static double Runtime() { return engine::Time::time(); }
  static double Scheduler() { return static_cast<double>(UpdateSys::UpdateSystem::TimeTotal()); }
  // The runtime clock when `runtime`, else the scheduler clock.
  static double Now(bool runtime) { return runtime ? Runtime() : Scheduler(); }
  // The runtime delta when `runtime`, else `schedulerDelta`.
  static float Delta(bool runtime, float schedulerDelta) {
    return runtime ? engine::Time::deltaTime() : schedulerDelta;
  }
};

}  // namespace Tweening
