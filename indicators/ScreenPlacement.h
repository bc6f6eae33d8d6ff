#pragma once
// Puts a screen-space indicator over a point of the 3D world: one
// world-to-screen conversion by the main camera, then the indicator's pivot
// goes to that screen point. It stays there until it is placed again.

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"

namespace Indicators {

// Does nothing without a main camera or a UIRect on `indicator`.
inline void PlaceOverWorldPoint(engine::SceneObject& indicator, const glm::vec3& worldPoint) {
  engine::Camera* camera = engine::Camera::main();
  auto* rect = indicator.GetComponent<engine::UIRect>();
  if (camera == nullptr || rect == nullptr) return;
  glm::vec3 screen = camera->WorldToScreenPoint(worldPoint);
  rect->SetScreenPosition(glm::vec2(screen.x, screen.y));
}

}  // namespace Indicators
