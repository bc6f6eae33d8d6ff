#include "flow/screens/PauseTweenersOnState.h"

#include "engine/log/Log.h"
#include "profile/PlayerSettings.h"

namespace UI::Utility {

void PauseTweenersOnState::OnEnable() {
  if (!_animation) {
    engine::Log::Error("PauseTweenersOnState:: no animation to play", this);
    return;
  }
  // With reduced motion the button stands still (the switch is read each
  // time the lobby comes up).
  if (Profile::PlayerSettings::ReducedMotion()) {
    _animation->Rest();
    return;
  }
  _animation->Play();
}

void PauseTweenersOnState::OnDisable() {
  if (_animation) _animation->Pause();
}

}  // namespace UI::Utility
