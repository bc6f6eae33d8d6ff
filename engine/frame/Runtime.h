#pragma once
// The frame. One call of RunFrame(dt) runs, in this order:
//   1. clocks: game time += dt, frame count + 1
//   2. input step (taps queued by the front end)
//   3. fixed steps: as many 0.02 s steps as the accumulated time allows
//      (at most kMaxFixedStepsPerFrame), each running the dispatcher's
//      fixed-step routines, then the routines waiting for a fixed step
//   4. frame phase: pending start hooks, the dispatcher's per-frame routines
//      (the update scheduler), due routine waits, then the after-routines
//      step hooks in the order they were added (navigation agents walk here,
//      hooked in by the first agent enabled; the tween library's tweens
//      advance here, hooked in by the first tween made)
//   5. late phase: the dispatcher's late routines
//   6. render step (the front end's renderer; nothing when headless)
//   7. end of frame: end-of-frame waits, then deferred destruction
// Headless runs drive exactly the same frame with a fixed delta.

#include <deque>
#include <functional>

namespace engine {

enum class FrameStep { Input, AfterRoutines, Late, Render, EndOfFrame };

class Runtime {
 public:
  static constexpr int kMaxFixedStepsPerFrame = 8;

  // The frame driver of the calling thread's current world.
  static Runtime& Get();
  Runtime() = default;

  // Runs one whole frame with frame delta `dt` seconds (negative counts as 0).
  void RunFrame(float dt);

  // Adds a callback to a step of every frame, after those added before it.
  // Engine modules (taps, navigation, tweens) and the front end (rendering)
  // hook in here; game code uses components, routines and the dispatcher.
  // A hook added while its step runs is called in that same step.
  void AddStepHook(FrameStep step, std::function<void()> hook);
  // Adds the plain function `hook` unless it is already hooked into `step`;
  // true if it was added. For modules that hook themselves in on first use:
  // asking the runtime, not a flag of their own, keeps them hooked in once
  // per runtime however many times they ask.
  bool AddStepHookOnce(FrameStep step, void (*hook)());
  void ClearStepHooks(FrameStep step);

 private:
  void RunHooks(FrameStep step);

  double fixedAccumulator_ = 0.0;
  // A deque, so a hook added while its step runs (the first agent enabled by
  // a hook) does not move the one running.
  std::deque<std::function<void()>> hooks_[5];
};

}  // namespace engine
