/*
 * Passes a click action, an interactable flag and a label to the linked button and text; while the
 * matching handle is empty, a call does nothing.
 */
#include "indicators/Base3DButton.h"

#include "engine/core/SceneObject.h"

namespace Indicators {

void Base3DButton::SetAction(std::function<void()> onUnlockButton) {
  if (!button) return;
  button->RemoveAllListeners();
  button->AddListener(std::move(onUnlockButton));
}

void Base3DButton::SetInteractable(bool value) {
  if (button) button->interactable = value;
}

void Base3DButton::SetText(const std::string& value) {
  if (text) text->text = value;
}

}  // namespace Indicators
