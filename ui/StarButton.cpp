/*
 * Flips the star on each tap, swapping its lit and dark objects before reporting the index, so
 * whoever listens on the stream already sees the new state.
 */
#include "ui/StarButton.h"

namespace UI::RateUs {

void StarButton::Init(std::int32_t index, engine::Subject<std::int32_t>* onPressed) {
  _index = index;
  _onPressed = onPressed;
}

void StarButton::OnCreate() {
  if (_button) _button->AddListener([this] { ToggleState(!_state, true); });
}

void StarButton::ToggleState(bool state, bool sendEvent) {
  _state = state;
  if (_enabledGO) _enabledGO->SetActive(state);
  if (_disabledGO) _disabledGO->SetActive(!state);
  if (sendEvent && _onPressed != nullptr) _onPressed->OnNext(_index);
}

}  // namespace UI::RateUs
