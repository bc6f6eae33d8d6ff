#pragma once
// Fades and gates a whole subtree of widgets. Values combine down the
// hierarchy: alphas multiply, `interactable` and `blocksRaycasts` must hold
// on every enabled group from the widget up to the top.

#include "engine/core/Component.h"

namespace engine {

class SceneObject;

// The combined values of every enabled UIGroup on an object and its ancestors.
struct UIGroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // This state with one more group below it.
  UIGroupState Then(const class UIGroup& group) const;
  static UIGroupState Of(const SceneObject& object);
};

class UIGroup final : public Component {
  ENGINE_COMPONENT(UIGroup)

 public:
  UIGroup() = default;
  UIGroup(const UIGroup& other) = default;

  float alpha = 1.0f;           // 0..1
  bool interactable = true;     // buttons below click
  bool blocksRaycasts = true;   // widgets below take part in tap hit tests

  // Combined over this group and the enabled groups above it.
  float EffectiveAlpha() const;
  bool EffectiveInteractable() const;
  bool EffectiveBlocksRaycasts() const;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Component::VisitFields(v);
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
  }
};

}  // namespace engine
