/*
 * Turns an object by a small local rotation on each scheduler update between enable and disable.
 */
#include "tweening/Rotator.h"

#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/random/Random.h"
#include "update/UpdateSystemExt.h"

namespace Tweening {

void Rotator::OnEnable() {
  // Replaces a direction set through SetDirection before this enable.
  if (_randomizeDirection) _direction = engine::Random::Value() <= 0.5f ? -1 : 1;
  UpdateSys::UpdateSystemExt::StartUpdate(this);
}

void Rotator::OnDisable() { UpdateSys::UpdateSystemExt::StopUpdate(this); }

void Rotator::OnSystemUpdate(float deltaTime) {
  engine::SceneObject* target = _transform.Get();
  if (target == nullptr) throw std::runtime_error("Rotator:: no object to rotate on " + std::string(GetName()));
  // 90 degrees per second with direction -1 and a delta of 0.02 gives -1.8 degrees.
  const glm::vec3 radians = glm::radians(_rotation * (static_cast<float>(_direction) * deltaTime));
  const glm::quat turn = glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) * glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
                         glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
  // Multiplying on the right turns about the object's own axes; normalizing keeps rounding errors
  // from building up.
  target->localRotation = glm::normalize(target->localRotation * turn);
}

}  // namespace Tweening
