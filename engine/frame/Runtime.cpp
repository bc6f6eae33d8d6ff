/*
 * Drives one frame of the current world, calling the clock, dispatcher, routine scheduler and
 * scene in a fixed sequence with hook lists run between them. Hooks stay registered across frames
 * until their step is cleared. Unspent fixed-step time also carries over.
 */
#include "engine/frame/Runtime.h"

#include "engine/core/Scene.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/Dispatcher.h"
#include "engine/runtime/Time.h"
#include "engine/world/World.h"

namespace engine {

Runtime& Runtime::Get() { return World::Current().Get<Runtime>(); }

void Runtime::AddStepHook(FrameStep step, std::function<void()> hook) {
  hooks_[static_cast<int>(step)].push_back(std::move(hook));
}

bool Runtime::AddStepHookOnce(FrameStep step, void (*hook)()) {
  for (const std::function<void()>& added : hooks_[static_cast<int>(step)]) {
    // target() gives null for lambdas and other callables, so only plain function pointers can
    // match.
    if (auto* function = added.target<void (*)()>(); function != nullptr && *function == hook) return false;
  }
  AddStepHook(step, hook);
  return true;
}

void Runtime::ClearStepHooks(FrameStep step) { hooks_[static_cast<int>(step)].clear(); }

void Runtime::RunHooks(FrameStep step) {
  auto& list = hooks_[static_cast<int>(step)];
  // Indexed because push_back on a deque invalidates iterators.
  for (std::size_t i = 0; i < list.size(); ++i) list[i]();
}

void Runtime::RunFrame(float dt) {
  Time::BeginFrame(dt);
  Scene& scene = Scene::Current();

  RunHooks(FrameStep::Input);

  // Read back from Time, so BeginFrame must run first. With 0.02 steps, 0.05 runs two and keeps
  // 0.01.
  fixedAccumulator_ += static_cast<double>(Time::deltaTime());
  const double step = static_cast<double>(Time::fixedDeltaTime());
  int steps = 0;
  // A small tolerance so that deltas of exactly one step are not lost to rounding.
  while (fixedAccumulator_ + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= step;
    ++steps;
    Dispatcher::Run(DispatchPhase::FixedStep);
    RoutineScheduler::ResumeFixedStepWaits();
  }
  // After 0.5 s, eight 0.02 steps leave 0.34, which is dropped; a remainder within one step is
  // kept.
  if (steps == kMaxFixedStepsPerFrame && fixedAccumulator_ > step) fixedAccumulator_ = 0.0;  // do not spiral

  scene.RunPendingStarts();
  Dispatcher::Run(DispatchPhase::Frame);
  RoutineScheduler::ResumeFrameWaits();
  RunHooks(FrameStep::AfterRoutines);

  Dispatcher::Run(DispatchPhase::Late);
  RunHooks(FrameStep::Late);

  RunHooks(FrameStep::Render);

  RoutineScheduler::ResumeEndOfFrameWaits();
  RunHooks(FrameStep::EndOfFrame);
  scene.FlushDestroyed();
}

}  // namespace engine
