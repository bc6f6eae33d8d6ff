/*
 * Flattens an object's local box into the yaw-only world box the mesh builder takes, using the
 * object's world matrix.
 */
#include "engine/nav/NavFloor.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/math/Trig.h"

namespace engine {

NavBox WorldNavBox(const SceneObject& object, const glm::vec3& center, const glm::vec3& size) {
  const glm::mat4 world = object.LocalToWorld();
  // The yaw comes from this axis alone: (0, 0, -1) gives pi/2, a vertical one 0.
  const glm::vec3 ax(world[0]);
  const glm::vec3 ay(world[1]);
  const glm::vec3 az(world[2]);
  NavBox box;
  box.center = glm::vec3(world * glm::vec4(center, 1.0f));
  // Column lengths are the object's scale; abs because the builder refuses negative sizes.
  box.size = glm::abs(size) * glm::vec3(glm::length(ax), glm::length(ay), glm::length(az));
  // NavBox turns (1, 0, 0) to (cos yaw, 0, -sin yaw).
  box.yaw = (ax.x == 0.0f && ax.z == 0.0f) ? 0.0f : Trig::Atan2(-ax.z, ax.x);
  return box;
}

NavBox NavFloor::WorldBox() const { return WorldNavBox(*sceneObject(), center, size); }

}  // namespace engine
