#include "flow/screens/PauseTweenersOnState.h"

#include "engine/log/Log.h"

namespace UI::Utility {

void PauseTweenersOnState::OnEnable() {
  if (!_animation) {
    engine::Log::Error("PauseTweenersOnState:: no animation to play", this);
    return;
  }
  _animation->Play();
}

void PauseTweenersOnState::OnDisable() {
  if (_animation) _animation->Pause();
}

}  // namespace UI::Utility
