#pragma once
// A box that taps can hit: `center` and `size` in the object's local space,
// so it moves, turns and scales with its object. Only colliders that are
// enabled and on an object active in the hierarchy take part in hit tests.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/DenseRegistry.h"
#include "engine/render/Ray.h"

namespace engine {

class BoxCollider : public Component {
  ENGINE_COMPONENT(BoxCollider)

 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider& other) = default;

  glm::vec3 center{0.0f};  // local
  glm::vec3 size{1.0f};    // local

  // True if `ray` enters the box at or after its origin; `distance` is then
  // the world distance to the entry point. A ray that starts inside the box
  // does not hit it (as in physics engines), nor does a box on an object
  // scaled to nothing.
  bool Raycast(const Ray& ray, float& distance) const;

  // Colliders enabled and active in the hierarchy, in no set order. Valid
  // until a collider is next enabled or disabled.
  static const std::vector<BoxCollider*>& Active();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  RegistrySlot slot_;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Component::VisitFields(v);
    v("center", center);
    v("size", size);
    v("slot_", slot_);
  }
};

}  // namespace engine
