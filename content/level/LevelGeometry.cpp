#include "content/level/LevelGeometry.h"

#include <cmath>

#include <glm/trigonometric.hpp>

namespace Content {

glm::vec2 LocalToWorld(glm::vec2 origin, float headingDegrees, glm::vec2 offset) {
  // Local +z is the facing direction, which heading 90 turns onto world +x.
  const float h = glm::radians(headingDegrees);
  const float c = std::cos(h);
  const float s = std::sin(h);
  return {origin.x + offset.x * c + offset.y * s, origin.y - offset.x * s + offset.y * c};
}

bool BoxContains(const LevelBox& box, glm::vec2 point) {
  // Into the box's frame: the inverse turn of LocalToWorld.
  const glm::vec2 d = point - box.center;
  const float h = glm::radians(box.yaw);
  const float c = std::cos(h);
  const float s = std::sin(h);
  const glm::vec2 local{d.x * c - d.y * s, d.x * s + d.y * c};
  // A hair of slack so that a point authored exactly on an edge stays inside
  // after the rounding of the turn.
  constexpr float kSlack = 1e-4f;
  return std::abs(local.x) <= 0.5f * box.size.x + kSlack && std::abs(local.y) <= 0.5f * box.size.y + kSlack;
}

bool AnyBoxContains(const std::vector<LevelBox>& boxes, glm::vec2 point) {
  for (const LevelBox& box : boxes) {
    if (BoxContains(box, point)) return true;
  }
  return false;
}

}  // namespace Content
