/*
 * Passes rumble requests through the length check and haptics switch, then counts them and calls
 * the installed rumbler.
 */
#include "engine/platform/Haptics.h"

#include <cmath>

#include "engine/platform/Application.h"
#include "engine/world/World.h"

namespace engine {
namespace {

struct HapticsState {
  std::function<void(float)> rumbler;  // the front end's; empty headless
  int count = 0;                       // rumbles let through
};

HapticsState& S() { return World::Current().Get<HapticsState>(); }

}  // namespace

void Haptics::Vibrate(float seconds) {
  // The finite test is needed for NaN, which is not <= 0.
  if (!std::isfinite(seconds) || seconds <= 0.0f) return;
  if (Application::HapticsDisabled()) return;
  HapticsState& s = S();
  // Counted before looking for a rumbler, so headless runs count too.
  ++s.count;
  if (s.rumbler) s.rumbler(seconds);
}

void Haptics::SetRumbler(std::function<void(float)> rumbler) { S().rumbler = std::move(rumbler); }

int Haptics::VibrationCount() { return S().count; }

}  // namespace engine
