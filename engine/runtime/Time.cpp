#include "engine/runtime/Time.h"

#include <chrono>

#include "engine/world/World.h"

namespace engine {
namespace {
// The moment the program started: one for the whole process, and never
// written after start-up.
const auto g_startup = std::chrono::steady_clock::now();
}  // namespace

float Time::fixedDeltaTime() { return C().fixedDelta; }
void Time::SetFixedDeltaTime(float seconds) {
  if (seconds > 0.0f) C().fixedDelta = seconds;
}
double Time::realtimeSinceStartup() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_startup).count();
}
std::int64_t Time::frameCount() { return C().frames; }

void Time::BeginFrame(float dt) {
  Clocks& c = C();
  c.delta = dt < 0.0f ? 0.0f : dt;
  c.time += static_cast<double>(c.delta);
  ++c.frames;
}

}  // namespace engine
