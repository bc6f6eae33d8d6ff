#pragma once
// Wait instructions that many routines share instead of building their own:
//
//   co_await Utility::Wait::HalfSecond;
//
// They are constants (what to wait for, not a running wait), so any number of
// routines may await the same one at once. Seconds are game time.

#include "engine/routine/Routine.h"

namespace Utility {

struct Wait {
  static constexpr engine::WaitSeconds PointOneSecond{0.1f};
  static constexpr engine::WaitSeconds QuarterOfSecond{0.25f};
  static constexpr engine::WaitSeconds HalfSecond{0.5f};
  static constexpr engine::WaitSeconds OneSecond{1.0f};
  // Resumes after the routines of the next fixed step.
  static constexpr engine::NextFixedStep ForFixedUpdate{};
  // Resumes at the end of this frame, after the late phase and rendering.
  static constexpr engine::EndOfFrame ForEndOfFrame{};
};

}  // namespace Utility
