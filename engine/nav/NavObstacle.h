#pragma once
// An obstacle box on its scene object: its footprint, grown by the agent's
// radius, is cut out of the floor when the navigation surface rebuilds. Seats,
// tables and walls carry one; a hidden (inactive) one blocks nothing.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/nav/NavBox.h"

namespace engine {

class NavObstacle : public Component {
  ENGINE_COMPONENT(NavObstacle)

 public:
  glm::vec3 center{0.0f};  // box centre in the object's local space
  glm::vec3 size{1.0f};    // box size in the object's local space (scaled by the object)

  // The box in world space, read when the surface rebuilds.
  NavBox WorldBox() const;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Component::VisitFields(v);
    v("center", center);
    v("size", size);
  }
};

}  // namespace engine
