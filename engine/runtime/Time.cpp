#include "engine/runtime/Time.h"

#include <chrono>

namespace engine {
namespace {
struct Clocks {
  double time = 0.0;
  float delta = 0.0f;
  float fixedDelta = 0.02f;
  std::int64_t frames = 0;
};
Clocks g_clocks;
const auto g_startup = std::chrono::steady_clock::now();
}  // namespace

double Time::time() { return g_clocks.time; }
float Time::deltaTime() { return g_clocks.delta; }
float Time::fixedDeltaTime() { return g_clocks.fixedDelta; }
void Time::SetFixedDeltaTime(float seconds) {
  if (seconds > 0.0f) g_clocks.fixedDelta = seconds;
}
double Time::realtimeSinceStartup() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_startup).count();
}
std::int64_t Time::frameCount() { return g_clocks.frames; }

void Time::BeginFrame(float dt) {
  g_clocks.delta = dt < 0.0f ? 0.0f : dt;
  g_clocks.time += static_cast<double>(g_clocks.delta);
  ++g_clocks.frames;
}

}  // namespace engine
