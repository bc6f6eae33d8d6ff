#include "engine/input/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Hit tests take the nearest hit, so the order of the list does not matter.
using Registry = ComponentRegistry<BoxCollider>;
}  // namespace

const std::vector<BoxCollider*>& BoxCollider::Active() { return Registry::Of().Items(); }

void BoxCollider::OnEnable() { Registry::Of().Add(this, slot_); }

void BoxCollider::OnDisable() { Registry::Of().Remove(slot_); }

bool BoxCollider::Raycast(const Ray& ray, float& distance) const {
  const glm::mat4 toWorld = sceneObject()->LocalToWorld();
  if (std::abs(glm::determinant(glm::mat3(toWorld))) < 1e-12f) return false;
  const glm::mat4 toLocal = glm::inverse(toWorld);
  // The local ray keeps the world parameter: a point at t along it is the
  // world point at distance t, because the direction is not renormalised.
  const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
  const glm::vec3 dir = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
  const glm::vec3 lo = center - glm::abs(size) * 0.5f;
  const glm::vec3 hi = center + glm::abs(size) * 0.5f;

  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(dir[axis]) < 1e-12f) {
      if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - origin[axis]) / dir[axis];
    float t1 = (hi[axis] - origin[axis]) / dir[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
    if (enter > exit) return false;
  }
  if (enter < 0.0f) return false;
  distance = enter;
  return true;
}

}  // namespace engine
