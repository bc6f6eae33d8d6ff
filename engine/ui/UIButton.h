#pragma once
// A tappable widget: a tap that lands on its object's UIRect, with nothing
// interactive drawn above it, clicks it (see UILayer::Raycast).

#include <functional>

#include "engine/core/Component.h"
#include "engine/container/WalkSafeList.h"
#include "engine/core/FreshOnCopy.h"

namespace engine {

class UIButton final : public Component {
  ENGINE_COMPONENT(UIButton)

 public:
  UIButton() = default;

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
  // Walked by a click. A clone starts with none: add them in the owner's
  // OnCreate, so every copy gets its own.
  FreshOnCopy<WalkSafeList<std::function<void()>>> listeners_;
  FreshOnCopy<double, -1000000000> clickedAt_;  // game time; not clicked yet

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Component::VisitFields(v);
    v("interactable", interactable);
    v("listeners_", listeners_);
    v("clickedAt_", clickedAt_);
  }
};

}  // namespace engine
