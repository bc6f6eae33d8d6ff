/*
 * Resolves a switch's tap target, authored button first, and shows its overlay opposite to the set
 * state.
 */
#include "ui/DisabledStateBtn.h"

namespace UI::Buttons {

engine::UIButton* DisabledStateBtn::OnClick() const {
  if (_button) return _button.Get();
  return sceneObject()->GetComponent<engine::UIButton>();
}

void DisabledStateBtn::SetState(bool state) {
  _state = state;
  if (_offState) _offState->SetActive(!state);
}

}  // namespace UI::Buttons
