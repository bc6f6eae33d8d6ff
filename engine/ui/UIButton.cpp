#include "engine/ui/UIButton.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIGroup.h"

namespace engine {

void UIButton::AddListener(std::function<void()> listener) {
  if (!listener) return;
  listeners_.Add(std::move(listener));
}

// During a click the running listener outlives its own call: the list drops
// it once the click ends.
void UIButton::RemoveAllListeners() { listeners_.Clear(); }

bool UIButton::IsInteractable() const {
  return interactable && isActiveAndEnabled() && UIGroupState::Of(*sceneObject()).interactable;
}

double UIButton::SecondsSinceClick() const { return Time::time() - clickedAt_; }

bool UIButton::Click() {
  // A listener clicking its own button does not recurse.
  if (listeners_.Walking() || !IsInteractable()) return false;
  clickedAt_ = Time::time();
  listeners_.ForEach([](const std::function<void()>& listener) { listener(); });
  return true;
}

}  // namespace engine
