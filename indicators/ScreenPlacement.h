#pragma once
// Puts a screen-space indicator over a point of the 3D world: one
// world-to-screen conversion by the main camera, then the indicator's pivot
// goes to that screen point. It stays there until it is placed again.

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UIRect.h"

namespace Indicators {

// How far from the canvas's edges an indicator over an on-screen point is
// kept, in canvas pixels: it must be read (and tapped) whole.
inline constexpr float kScreenEdgeMargin = 16.0f;

// Does nothing without a main camera or a UIRect on `indicator`. When the
// point is on the canvas but the indicator would stick out over an edge, it
// is moved in, whole, kScreenEdgeMargin from that edge; over a point off the
// canvas (a visitor walking out) it goes where the point is.
// Puts the pivot of `rect` at the screen point `point` (+ `lift`), moved in
// whole as PlaceOverWorldPoint does when `point` is on the canvas.
inline void PlaceOverScreenPoint(engine::UIRect& rect, const glm::vec2& point, const glm::vec2& lift = glm::vec2(0.0f)) {
  rect.SetScreenPosition(point + lift);
  const glm::vec2 canvas = engine::UILayer::CanvasSize();
  if (point.x < 0.0f || point.y < 0.0f || point.x > canvas.x || point.y > canvas.y) return;
  const engine::ScreenRect r = rect.GetScreenRect();
  const glm::vec2 low(kScreenEdgeMargin);
  const glm::vec2 high = canvas - glm::vec2(kScreenEdgeMargin);
  glm::vec2 shift(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    if (r.size[axis] > high[axis] - low[axis]) continue;  // wider than the canvas: leave it centred
    if (r.min[axis] < low[axis]) shift[axis] = low[axis] - r.min[axis];
    if (r.min[axis] + r.size[axis] > high[axis]) shift[axis] = high[axis] - (r.min[axis] + r.size[axis]);
  }
  if (shift != glm::vec2(0.0f)) rect.SetScreenPosition(point + lift + shift);
}

inline void PlaceOverWorldPoint(engine::SceneObject& indicator, const glm::vec3& worldPoint) {
  engine::Camera* camera = engine::Camera::main();
  auto* rect = indicator.GetComponent<engine::UIRect>();
  if (camera == nullptr || rect == nullptr) return;
  const glm::vec3 screen = camera->WorldToScreenPoint(worldPoint);
  PlaceOverScreenPoint(*rect, glm::vec2(screen.x, screen.y));
}

}  // namespace Indicators
