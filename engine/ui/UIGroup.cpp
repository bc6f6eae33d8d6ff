/*
 * Folds the enabled groups on an object and its ancestors into one state by climbing the parent
 * chain; the Effective getters repeat that climb on each call, so a changed group shows at once.
 */
#include "engine/ui/UIGroup.h"

#include "engine/core/SceneObject.h"

namespace engine {

UIGroupState UIGroupState::Then(const UIGroup& group) const {
  // A disabled or dead group passes the state through unchanged, neither fading nor gating.
  if (!group.enabled() || !group.IsAlive()) return *this;
  return {alpha * group.alpha, interactable && group.interactable, blocksRaycasts && group.blocksRaycasts};
}

UIGroupState UIGroupState::Of(const SceneObject& object) {
  UIGroupState state;
  for (const SceneObject* o = &object; o != nullptr; o = o->GetParent()) {
    // Order does not matter: products and conjunctions.
    for (std::size_t i = 0; i < o->ComponentCount(); ++i)
      if (const auto* g = dynamic_cast<const UIGroup*>(o->GetComponentAt(i))) state = state.Then(*g);
  }
  return state;
}

float UIGroup::EffectiveAlpha() const { return UIGroupState::Of(*sceneObject()).alpha; }
bool UIGroup::EffectiveInteractable() const { return UIGroupState::Of(*sceneObject()).interactable; }
bool UIGroup::EffectiveBlocksRaycasts() const { return UIGroupState::Of(*sceneObject()).blocksRaycasts; }

}  // namespace engine
