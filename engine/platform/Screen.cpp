/*
 * Keeps the current world's screen metrics, starting from the headless default.
 */
#include "engine/platform/Screen.h"

#include "engine/world/World.h"

namespace engine {
namespace {
struct ScreenState {
  Screen::Metrics metrics = Screen::kHeadless;
};
ScreenState& S() { return World::Current().Get<ScreenState>(); }
}  // namespace

const Screen::Metrics& Screen::Current() { return S().metrics; }

void Screen::SetCurrent(const Metrics& metrics) {
  // Only the sizes are clamped, -5 becoming 0; safeArea is stored as given.
  Metrics m = metrics;
  if (m.width < 0) m.width = 0;
  if (m.height < 0) m.height = 0;
  S().metrics = m;
}

}  // namespace engine
