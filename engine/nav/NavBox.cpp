#include "engine/nav/NavBox.h"

#include <cmath>

#include "engine/math/Trig.h"

namespace engine {

namespace {

// Local x and z axes of a box turned by `yaw` about +Y (matches
// Trig::AngleAxis(yaw, {0, 1, 0}) applied to (1, 0, 0) and (0, 0, 1)).
void Axes(float yaw, glm::vec3& ax, glm::vec3& az) {
  const float c = Trig::Cos(yaw);
  const float s = Trig::Sin(yaw);
  ax = glm::vec3(c, 0.0f, -s);
  az = glm::vec3(s, 0.0f, c);
}

}  // namespace

std::array<glm::vec3, 4> NavBox::FootprintCorners(float y) const {
  glm::vec3 ax;
  glm::vec3 az;
  Axes(yaw, ax, az);
  const glm::vec3 hx = ax * (0.5f * size.x);
  const glm::vec3 hz = az * (0.5f * size.z);
  const glm::vec3 c(center.x, y, center.z);
  return {c - hx - hz, c + hx - hz, c + hx + hz, c - hx + hz};
}

bool NavBox::FootprintContains(const glm::vec3& point, float margin) const {
  glm::vec3 ax;
  glm::vec3 az;
  Axes(yaw, ax, az);
  const glm::vec3 d(point.x - center.x, 0.0f, point.z - center.z);
  const float lx = d.x * ax.x + d.z * ax.z;
  const float lz = d.x * az.x + d.z * az.z;
  return std::fabs(lx) < 0.5f * size.x + margin && std::fabs(lz) < 0.5f * size.z + margin;
}

}  // namespace engine
