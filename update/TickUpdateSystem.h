#pragma once
// Calls ITickUpdatable objects at their own period instead of every frame.
// Each object keeps its own countdown; every new period gets a small random
// jitter so that many objects with one rate spread over several frames.
// Static, one per process; main thread only. Registration works like
// UpdateSystem's: buffers now, the registry at the start of the next cycle.

#include "engine/runtime/Dispatcher.h"
#include "update/CycleAliveFlag.h"
#include "update/ITickUpdatable.h"

namespace UpdateSys {

class TickUpdateSystem {
 public:
  static constexpr float DistributionMinRange = -0.02f;  // s, lower bound of the period jitter
  static constexpr float DistributionMaxRange = 0.02f;   // s, upper bound of the period jitter

  // Hands DoUpdate to the dispatcher's frame phase; the first cycle runs in
  // the next frame. Calling it again while the cycle runs does nothing.
  static void Init();

  // The last of a Start and a Stop before the next cycle wins; duplicates and
  // null are ignored. Callable from inside a tick.
  static void StartTickUpdate(ITickUpdatable* tickable);
  static void StopTickUpdate(ITickUpdatable* tickable);

 private:
  friend class ITickUpdatable;

  // Once per frame: count every object down by the unscaled frame delta; one
  // whose countdown reaches 0 ticks and starts a full new period plus jitter
  // (the overshoot is dropped). A throwing object is logged with
  // "[Update] Unhandled ex:: " and dropped at the next cycle.
  static engine::MicroRoutine DoUpdate(CycleAliveFlag alive);

  static void Forget(ITickUpdatable* tickable);
};

}  // namespace UpdateSys
