#pragma once
// An axis-aligned rectangle on the UI layer, in reference pixels from the
// bottom-left.

#include <glm/vec2.hpp>

namespace engine {

struct ScreenRect {
  glm::vec2 min{0.0f};   // bottom-left corner
  glm::vec2 size{0.0f};  // never negative

  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  // Edges count as inside, so that adjoining widgets leave no gap.
  bool Contains(const glm::vec2& p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

}  // namespace engine
