#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Trig.h"

namespace engine {

namespace {

// Enabled cameras in the order they were enabled: main() is the last one.
// Cameras are few, so removal keeps the order at the cost of a shift.
using Enabled = ComponentRegistry<Camera, RegistryOrder::Added>;

// Eye-space x and y of a point at eye depth 1, per unit of NDC.
glm::vec2 HalfExtentAtUnitDepth(const Camera& camera) {
  const float tanHalf = Trig::Tan(glm::radians(camera.fieldOfView) * 0.5f);
  return {tanHalf * camera.aspect(), tanHalf};
}

}  // namespace

Camera* Camera::main() {
  const auto& cameras = Enabled::Of().Items();
  return cameras.empty() ? nullptr : cameras.back();
}

void Camera::OnEnable() { Enabled::Of().Add(this, slot_); }

void Camera::OnDisable() { Enabled::Of().Remove(slot_); }

void Camera::SetScreenSize(int width, int height) {
  if (width < 1 || height < 1) return;
  width_ = width;
  height_ = height;
}

glm::mat4 Camera::ViewMatrix() const {
  const SceneObject& o = *sceneObject();
  const std::uint64_t stamp = o.WorldStamp();
  if (viewOf_ != &o || viewStamp_ != stamp) {
    const glm::mat4 rotation = glm::mat4_cast(glm::inverse(o.GetRotation()));
    view_ = glm::translate(rotation, -o.GetPosition());
    viewOf_ = &o;
    viewStamp_ = stamp;
  }
  return view_;
}

glm::mat4 Camera::ProjectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 eye = glm::vec3(ViewMatrix() * glm::vec4(world, 1.0f));
  const glm::vec2 half = HalfExtentAtUnitDepth(*this);
  // A point in the camera's plane has no screen position; keep it finite.
  const float depth = std::abs(eye.z) < 1e-7f ? std::copysign(1e-7f, eye.z) : eye.z;
  const glm::vec2 ndc(eye.x / (depth * half.x), eye.y / (depth * half.y));
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width_), (ndc.y * 0.5f + 0.5f) * static_cast<float>(height_),
          eye.z};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint) const {
  const glm::vec2 ndc(screenPoint.x / static_cast<float>(width_) * 2.0f - 1.0f,
                      screenPoint.y / static_cast<float>(height_) * 2.0f - 1.0f);
  const glm::vec2 half = HalfExtentAtUnitDepth(*this);
  const glm::vec3 eyeDir(ndc.x * half.x, ndc.y * half.y, 1.0f);  // the point at eye depth 1
  const SceneObject& o = *sceneObject();
  const glm::quat rotation = o.GetRotation();
  Ray ray;
  ray.origin = o.GetPosition() + rotation * (eyeDir * nearClip);
  ray.direction = glm::normalize(rotation * eyeDir);
  return ray;
}

}  // namespace engine
