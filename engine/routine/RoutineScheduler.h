#pragma once
// Owns every running routine and resumes them at the right step of the frame.
// Components start and stop routines through Component::StartRoutine; the
// runtime's frame calls ResumeFrameWaits and ResumeEndOfFrameWaits.

#include <cstddef>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class RoutineScheduler {
 public:
  // Runs `routine` at once up to its first wait and keeps it if it waits.
  // `logContext` is `owner` seen as an Object: a failing routine's error
  // names it (the scheduler sits below the components and cannot convert).
  static RoutineHandle Start(Component* owner, const Object* logContext, Routine routine);
  // Ends the routine; when it is running right now, at its next wait.
  static void Stop(RoutineHandle handle);
  static void StopAllOf(const Component* owner);

  // Routine step of the frame phase: resumes frame waits that are due.
  static void ResumeFrameWaits();
  // End-of-frame step: resumes end-of-frame waits begun before this step.
  static void ResumeEndOfFrameWaits();
  // Each fixed step, after its dispatcher routines: resumes fixed-step waits
  // begun before this step.
  static void ResumeFixedStepWaits();

  static std::size_t RunningCount();
  static std::size_t RunningCountOf(const Component* owner);
};

}  // namespace engine
