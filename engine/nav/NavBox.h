#pragma once
// A box in world space that may be turned about the vertical axis only: the
// shape the navigation builder understands for floors and obstacles alike.

#include <array>

#include <glm/vec3.hpp>

namespace engine {

struct NavBox {
  glm::vec3 center{0.0f};  // world centre of the box
  glm::vec3 size{1.0f};    // full extents along the box's own axes (x, y, z)
  float yaw = 0.0f;        // turn about world +Y in radians, same sense as glm::angleAxis

  // The four corners of the box's footprint at height `y`, in order around it.
  std::array<glm::vec3, 4> FootprintCorners(float y) const;

  // World height of the top and bottom faces.
  float Top() const { return center.y + 0.5f * size.y; }
  float Bottom() const { return center.y - 0.5f * size.y; }

  // True when the point's x/z lies inside the footprint grown by `margin`
  // (a negative margin shrinks it); the height is ignored.
  bool FootprintContains(const glm::vec3& point, float margin = 0.0f) const;
};

}  // namespace engine
