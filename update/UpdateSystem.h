#pragma once
// The frame scheduler: calls registered objects in four passes (frame,
// second, fixed, late) with the runtime's delta times TimeScale, and keeps the
// game clock TimeTotal. Static, one per process, never torn down; main thread
// only. The sets hold plain pointers and own nothing: an object leaves every
// set when it is destroyed (its update interface forgets it).

#include <cstdint>

#include "engine/runtime/Dispatcher.h"
#include "update/CycleAliveFlag.h"
#include "update/IFixedUpdatable.h"
#include "update/ILateUpdatable.h"
#include "update/ISecondUpdatable.h"
#include "update/IUpdatable.h"
#include "update/UpdateSet.h"

namespace UpdateSys {

class UpdateSystem {
 public:
  // Factor on the frame delta and fixed step handed to callbacks; 1 at start.
  static float TimeScale();
  static void SetTimeScale(float value);
  // Game clock in seconds: the sum of the scaled frame deltas so far. Only the
  // frame cycle advances it, before any callback of the frame runs.
  static float TimeTotal();
  static void SetTimeTotal(float value);
  // How many runs of the frame pass have begun. An object that buffers
  // registrations of its own (the tweeners' driver) compares it to tell a
  // registration made before the running pass began from one made during it.
  static std::uint64_t FramePassCount();

  // Hands the three cycles to the dispatcher: DoUpdate (frame phase: frame
  // pass, then second pass), DoFixedUpdate (each fixed step), DoLateUpdate
  // (late phase). The first cycles run in the next frame. Calling it again
  // starts only a cycle that is no longer running, so a pass never runs twice.
  static void Init();

  // Registration, callable any time, also from a callback: it touches only the
  // pass's buffers and takes effect at the start of that pass's next run. The
  // last of a Start and a Stop before that run wins; duplicates are ignored;
  // null is ignored.
  static void StartUpdate(IUpdatable* updatable);
  static void StopUpdate(IUpdatable* updatable);
  static void StartSecondUpdate(ISecondUpdatable* updatable);
  static void StopSecondUpdate(ISecondUpdatable* updatable);
  static void StartFixedUpdate(IFixedUpdatable* updatable);
  static void StopFixedUpdate(IFixedUpdatable* updatable);
  static void StartLateUpdate(ILateUpdatable* updatable);
  static void StopLateUpdate(ILateUpdatable* updatable);

  // The pass procedure of the frame pass and of the second pass on the given
  // sets: apply removals, then insertions, then call every registered object
  // with `delta`; a throwing object is logged with "[Update] Unhandled ex:: "
  // and moved to `removeBuffer`.
  static void DoUpdateLogic(UpdateSet<IUpdatable>& registry, UpdateSet<IUpdatable>& removeBuffer,
                            UpdateSet<IUpdatable>& insertBuffer, float delta);
  static void DoSecondUpdateLogic(UpdateSet<ISecondUpdatable>& registry,
                                  UpdateSet<ISecondUpdatable>& removeBuffer,
                                  UpdateSet<ISecondUpdatable>& insertBuffer, float delta);

 private:
  friend class IUpdatable;
  friend class ISecondUpdatable;
  friend class IFixedUpdatable;
  friend class ILateUpdatable;


  static engine::MicroRoutine DoUpdate(CycleAliveFlag alive);
  static engine::MicroRoutine DoFixedUpdate(CycleAliveFlag alive);
  static engine::MicroRoutine DoLateUpdate(CycleAliveFlag alive);

  static void Forget(IUpdatable* updatable);
  static void Forget(ISecondUpdatable* updatable);
  static void Forget(IFixedUpdatable* updatable);
  static void Forget(ILateUpdatable* updatable);
};

}  // namespace UpdateSys
