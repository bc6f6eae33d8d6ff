#pragma once
// Where a HUD object is, in the screen layer's units: a widget's pivot on the
// canvas (bottom-left reference pixels, z = 0), any other object's world
// position. Coins, their launch point and their target are all read and
// placed through these, so a coin can fly between widgets or plain objects.

#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/UIRect.h"

namespace Flow {

inline glm::vec3 PointOf(const engine::SceneObject& object) {
  if (const auto* rect = object.GetComponent<engine::UIRect>()) {
    const engine::ScreenRect r = rect->GetScreenRect();
    const glm::vec2 p = r.min + r.size * rect->pivot;
    return {p.x, p.y, 0.0f};
  }
  return object.GetPosition();
}

inline void PlaceAt(engine::SceneObject& object, const glm::vec3& point) {
  if (auto* rect = object.GetComponent<engine::UIRect>()) {
    rect->SetScreenPosition({point.x, point.y});
  } else {
    object.SetPosition(point);
  }
}

}  // namespace Flow
