#pragma once
// The runtime's clocks. Game time and the frame delta advance at the start of
// each frame (before input); the fixed step is constant; real time counts
// from process start-up regardless of frames.

#include <cstdint>

#include "engine/world/World.h"

namespace engine {

class Time {
 public:
  // Game time in seconds: the sum of all frame deltas so far.
  // Inline, like deltaTime: every running animation reads them each frame.
  static double time() { return World::Current().Get<Clocks>().time; }
  // Delta of the current frame in seconds.
  static float deltaTime() { return World::Current().Get<Clocks>().delta; }
  // Length of one fixed step in seconds (0.02 by default).
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  // Wall-clock seconds since the process started.
  static double realtimeSinceStartup();
  // Number of frames begun so far; 0 before the first frame.
  static std::int64_t frameCount();

  // Called by the runtime at the start of each frame.
  static void BeginFrame(float dt);

 private:
  // The clocks of one world.
  struct Clocks {
    double time = 0.0;
    float delta = 0.0f;
    float fixedDelta = 0.02f;
    std::int64_t frames = 0;
  };
  static Clocks& C() { return World::Current().Get<Clocks>(); }
};

}  // namespace engine
