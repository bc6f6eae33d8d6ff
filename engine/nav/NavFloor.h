#pragma once
// A walkable box on its scene object: the top face of the box, in the
// object's local space, is floor the navigation surface builds on.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/nav/NavBox.h"

namespace engine {

class NavFloor : public Component {
  ENGINE_COMPONENT(NavFloor)

 public:
  glm::vec3 center{0.0f};  // box centre in the object's local space
  glm::vec3 size{1.0f};    // box size in the object's local space (scaled by the object)

  // The box in world space, read when the surface rebuilds. Only the turn
  // about the vertical axis is kept; a tilted object counts as level.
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

// World box of a local box on `object`, turned about +Y like the object.
NavBox WorldNavBox(const SceneObject& object, const glm::vec3& center, const glm::vec3& size);

}  // namespace engine
