/*
 * Shows a price badge over a world point, with overloads of `Set` for its text, its background
 * sprite, and its place and turn, until `Decommission` hides it and hands it back to its pool.
 */
#include "indicators/UnlockBadge.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/math/Trig.h"
#include "indicators/ScreenPlacement.h"

namespace Indicators {

void UnlockBadge::Set(const std::string& value) {
  if (text) text->text = value;
}

void UnlockBadge::Set(bool value) {
  if (image) image->sprite = value ? active : inactive;
}

void UnlockBadge::Set(const glm::vec3& worldPoint) {
  Indicators::PlaceOverWorldPoint(*sceneObject(), worldPoint);
  // A badge that comes from the pool may still carry the turn of its last use.
  sceneObject()->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void UnlockBadge::Set(const glm::vec3& worldPoint, const glm::quat& rotation) {
  Indicators::PlaceOverWorldPoint(*sceneObject(), worldPoint);
  // Facing along +X gives a yaw of 90 and so a turn of 10 degrees.
  float angle = 100.0f - YawDegrees(rotation);
  sceneObject()->localRotation = engine::Trig::AngleAxis(glm::radians(angle), glm::vec3(0.0f, 0.0f, 1.0f));
}

float UnlockBadge::YawDegrees(const glm::quat& rotation) {
  glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  float yaw = glm::degrees(engine::Trig::Atan2(forward.x, forward.z));
  if (yaw < 0.0f) yaw += 360.0f;
  // A tiny negative yaw plus 360 can round to exactly 360.0f, which has to become 0.
  if (yaw >= 360.0f) yaw -= 360.0f;
  return yaw;
}

void UnlockBadge::Decommission() {
  if (!IsCommissioned()) return;
  sceneObject()->SetActive(false);
  ReturnToOwnPool();
}

}  // namespace Indicators
