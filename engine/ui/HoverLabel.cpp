/*
 * Turns a screen point into hover text by searching upwards from the picked object; no pick and no
 * label both give an empty view.
 */
#include "engine/ui/HoverLabel.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"

namespace engine {

std::string_view HoverLabel::At(const glm::vec2& screenPoint) {
  const SceneObject* picked = Input::Pick(screenPoint);
  if (picked == nullptr) return {};
  const HoverLabel* label = picked->GetComponentInParent<HoverLabel>();
  return label != nullptr ? std::string_view(label->text) : std::string_view();
}

}  // namespace engine
