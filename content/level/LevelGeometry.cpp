#include "content/level/LevelGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include <glm/trigonometric.hpp>

#include "engine/math/Trig.h"

namespace Content {

glm::vec2 LocalToWorld(glm::vec2 origin, float headingDegrees, glm::vec2 offset) {
  // Local +z is the facing direction, which heading 90 turns onto world +x.
  const float h = glm::radians(headingDegrees);
  const float c = engine::Trig::Cos(h);
  const float s = engine::Trig::Sin(h);
  return {origin.x + offset.x * c + offset.y * s, origin.y - offset.x * s + offset.y * c};
}

bool BoxContains(const LevelBox& box, glm::vec2 point) {
  // Into the box's frame: the inverse turn of LocalToWorld.
  const glm::vec2 d = point - box.center;
  const float h = glm::radians(box.yaw);
  const float c = engine::Trig::Cos(h);
  const float s = engine::Trig::Sin(h);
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

Footprint MakeFootprint(glm::vec2 center, float headingDegrees, glm::vec2 size) {
  const glm::vec2 h = 0.5f * size;
  return {{LocalToWorld(center, headingDegrees, {-h.x, -h.y}), LocalToWorld(center, headingDegrees, {h.x, -h.y}),
           LocalToWorld(center, headingDegrees, {h.x, h.y}), LocalToWorld(center, headingDegrees, {-h.x, h.y})}};
}

Footprint MakeFootprint(const LevelBox& box) { return MakeFootprint(box.center, box.yaw, box.size); }

namespace {

float PointToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 d = b - a;
  const float length2 = glm::dot(d, d);
  const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, d) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::distance(p, a + t * d);
}

// Separating axes: two convex shapes are apart exactly when the shadows of
// their corners on the normal of some edge of either do not meet.
bool SeparatedAlongAnEdgeOf(const Footprint& edges, const Footprint& a, const Footprint& b) {
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 e = edges.corners[(i + 1) % 4] - edges.corners[i];
    const glm::vec2 axis{-e.y, e.x};
    constexpr float kInf = std::numeric_limits<float>::infinity();
    float minA = kInf, maxA = -kInf, minB = kInf, maxB = -kInf;
    for (const glm::vec2 c : a.corners) {
      minA = std::min(minA, glm::dot(axis, c));
      maxA = std::max(maxA, glm::dot(axis, c));
    }
    for (const glm::vec2 c : b.corners) {
      minB = std::min(minB, glm::dot(axis, c));
      maxB = std::max(maxB, glm::dot(axis, c));
    }
    if (maxA < minB || maxB < minA) return true;
  }
  return false;
}

}  // namespace

float FootprintGap(const Footprint& a, const Footprint& b) {
  if (!SeparatedAlongAnEdgeOf(a, a, b) && !SeparatedAlongAnEdgeOf(b, a, b)) return 0.0f;
  // Apart: the nearest points are a corner of one and an edge of the other.
  float best = std::numeric_limits<float>::infinity();
  for (const Footprint* from : {&a, &b}) {
    const Footprint& to = from == &a ? b : a;
    for (const glm::vec2 p : from->corners) {
      for (int i = 0; i < 4; ++i) best = std::min(best, PointToSegment(p, to.corners[i], to.corners[(i + 1) % 4]));
    }
  }
  return best;
}

}  // namespace Content
