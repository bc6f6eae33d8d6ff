#pragma once
// A tappable widget: a tap that lands on its object's UIRect, with nothing
// interactive drawn above it, clicks it (see UILayer::Raycast).

#include <functional>

#include "engine/core/Component.h"
#include "engine/container/WalkSafeList.h"

namespace engine {

class UIButton final : public Component {
  ENGINE_COMPONENT(UIButton)

 public:
  UIButton() = default;
  // Listeners are run-time state and are not copied: a clone starts with
  // none (add them in the owner's OnCreate, so every copy gets its own).
  UIButton(const UIButton& other) : Component(other), interactable(other.interactable) {}  // not clicked yet

  // A button that is not interactable still swallows the taps that hit it.
  bool interactable = true;

  // Listeners run in the order added. Adding or removing from inside a
  // listener is safe: a listener added during a click first runs on the next
  // click; RemoveAllListeners during a click stops the remaining ones.
  void AddListener(std::function<void()> listener);
  void RemoveAllListeners();
  std::size_t ListenerCount() const { return listeners_.Count(); }

  // Runs the listeners if the button is enabled, active in the hierarchy,
  // interactable and every enabled UIGroup above it is interactable; returns
  // whether it did.
  bool Click();
  // Whether Click() would run the listeners now.
  bool IsInteractable() const;
  // Game seconds since the last click that ran the listeners (a large number
  // before the first), for the pressed look the front end draws.
  double SecondsSinceClick() const;

 private:
  WalkSafeList<std::function<void()>> listeners_;  // walked by a click
  double clickedAt_ = -1.0e9;  // game time
};

}  // namespace engine
