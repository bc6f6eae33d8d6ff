#include "engine/ui/UIButton.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIGroup.h"

namespace engine {

void UIButton::AddListener(std::function<void()> listener) {
  if (!listener) return;
  // Growing listeners_ during a click would move the listener that is running.
  (clicking_ ? pending_ : listeners_).push_back(std::move(listener));
}

void UIButton::RemoveAllListeners() {
  pending_.clear();
  if (clicking_) {
    clearRequested_ = true;  // the running listener must outlive its own call
  } else {
    listeners_.clear();
  }
}

bool UIButton::IsInteractable() const {
  return interactable && isActiveAndEnabled() && UIGroupState::Of(*sceneObject()).interactable;
}

double UIButton::SecondsSinceClick() const { return Time::time() - clickedAt_; }

bool UIButton::Click() {
  if (clicking_ || !IsInteractable()) return false;  // a listener clicking its own button does not recurse
  clicking_ = true;
  clickedAt_ = Time::time();
  for (std::size_t i = 0; i < listeners_.size() && !clearRequested_; ++i) listeners_[i]();
  clicking_ = false;
  if (clearRequested_) {
    listeners_.clear();
    clearRequested_ = false;
  }
  for (auto& l : pending_) listeners_.push_back(std::move(l));
  pending_.clear();
  return true;
}

}  // namespace engine
