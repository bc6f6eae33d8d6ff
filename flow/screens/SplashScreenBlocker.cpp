/*
 * Clears input on each frame pass while enabled, and once the splash is over counts down and
 * switches its own object off.
 */
#include "flow/screens/SplashScreenBlocker.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "update/UpdateSystemExt.h"

namespace UI {

void SplashScreenBlocker::OnEnable() { UpdateSys::UpdateSystemExt::StartUpdate(this); }

void SplashScreenBlocker::OnDisable() { UpdateSys::UpdateSystemExt::StopUpdate(this); }

void SplashScreenBlocker::OnSystemUpdate(float deltaTime) {
  engine::Input::ResetInputAxes();
  if (_delayBeforeHiding) {
    _delayTimer -= deltaTime;
    if (_delayTimer <= 0.0f) sceneObject()->SetActive(false);
    return;
  }
  if (engine::Application::SplashFinished()) {
    // Counting starts on the next pass, so this frame's deltaTime is not taken off the delay.
    _delayBeforeHiding = true;
    _delayTimer = _delayBeforeDisable;
  }
}

}  // namespace UI
