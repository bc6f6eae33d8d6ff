#include "engine/input/HoverLabel.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UILayer.h"

namespace engine {

std::string_view HoverLabel::At(const glm::vec2& screenPoint) {
  // A widget under the pointer takes the tap, so the spa behind it has
  // nothing to say there (the lobby over a labelled visitor).
  if (UILayer::Raycast(screenPoint).object != nullptr) return {};
  const SceneObject* picked = Input::Pick(screenPoint);
  if (picked == nullptr) return {};
  const HoverLabel* label = picked->GetComponentInParent<HoverLabel>();
  return label != nullptr ? std::string_view(label->text) : std::string_view();
}

}  // namespace engine
