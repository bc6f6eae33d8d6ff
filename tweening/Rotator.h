#pragma once
// Spins an object about its own axes at a constant rate for as long as this
// component is enabled. Not a tweener: it has no ends and never arrives.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "update/IUpdatable.h"

namespace Tweening {

class Rotator : public UpdateSys::IUpdatable, public engine::Component {
  ENGINE_COMPONENT(Rotator)
 public:
  Rotator() = default;
  Rotator(const Rotator& other) = default;

  glm::vec3 _rotation{0.0f};         // degrees per second about the object's own x, y, z
  bool _randomizeDirection = true;   // draw the direction anew each time it is enabled
  engine::Handle<engine::SceneObject> _transform;  // the rotated object
  std::int32_t _direction = 1;       // +1 or -1

  void SetDirection(std::int32_t direction) { _direction = direction; }

  // Turns the object by _rotation x (_direction x deltaTime) degrees, z first,
  // then x, then y. Without an object: fails (the scheduler logs and drops it).
  void OnSystemUpdate(float deltaTime) override;

 protected:
  // Draws the direction (r <= 0.5 from [0, 1]: -1, else +1) when asked to,
  // then joins the frame pass.
  void OnEnable() override;
  void OnDisable() override;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    UpdateSys::IUpdatable::VisitFields(v);
    v("_rotation", _rotation);
    v("_randomizeDirection", _randomizeDirection);
    v("_transform", _transform);
    v("_direction", _direction);
  }
};

}  // namespace Tweening
