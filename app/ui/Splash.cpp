#include "app/ui/Splash.h"

#include <algorithm>

#include "engine/platform/Application.h"

namespace App {

float Splash::AlphaAt(double elapsed) {
  if (elapsed <= kHoldSeconds) return 1.0f;
  const double t = std::clamp((elapsed - kHoldSeconds) / kFadeSeconds, 0.0, 1.0);
  // Smoothstep: the card leaves gently rather than at a constant rate.
  return static_cast<float>(1.0 - t * t * (3.0 - 2.0 * t));
}

void Splash::Update(double elapsed) {
  alpha_ = AlphaAt(elapsed);
  if (!finished_ && alpha_ <= 0.0f) {
    finished_ = true;
    engine::Application::SetSplashFinished(true);
  }
}

}  // namespace App
