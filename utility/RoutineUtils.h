#pragma once
// Countdown and delay routines. They only describe the waiting: start them
// on a component (Component::StartRoutine), which owns them, so they end when
// it is disabled or destroyed and their callbacks are never called after.
//
//   StartRoutine(Utility::RoutineUtils::StartWaiting(3.0f, [this] { Close(); }));

#include <functional>

#include "engine/routine/Routine.h"

namespace Utility {

class RoutineUtils {
 public:
  RoutineUtils() = delete;

  // Waits `time` seconds of game time, then calls `doneCallback` and ends.
  // Even a time of 0 (or less, or NaN) waits until the next frame.
  static engine::Routine StartWaiting(float time, std::function<void()> doneCallback);

  // Ticks every `increment` seconds until `time` has run out, calling
  // `incrementCallback` at each tick with the time elapsed (`countUp`) or the
  // time remaining, then `doneCallback` right after the last tick.
  //
  // The ticks are counted, not found by subtracting floats: there are
  // ceil(time / increment) of them (a time within a ten-thousandth of a tick
  // of a whole number of ticks counts as that number, so 3 s in steps of
  // 0.1 is 30 ticks), tick k reports k * increment elapsed and
  // time - k * increment remaining, and a last tick that lands on the time
  // reports exactly `time` and 0. A time that is not a whole number of ticks
  // overshoots: its last tick reports a negative remainder. Tick k is due at
  // k * increment after the start, so frames that do not divide the increment
  // make no drift (ticks still never come closer than a frame apart).
  //
  // A time of 0 or less (or NaN) calls `doneCallback` at once, without a
  // tick. An increment of 0 or less (or NaN) would never get anywhere: the
  // whole time is waited as one tick.
  static engine::Routine StartWaiting(float time, std::function<void()> doneCallback, float increment,
                                      std::function<void(float)> incrementCallback, bool countUp);
};

}  // namespace Utility
