#pragma once
// Watches a rigid body and pushes it on request: after every physics step
// its velocity and squared speed are copied into the fields below (for the
// inspector); three actions apply `_debugForce` as an impulse.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"

namespace Utility::DebugScripts {

class RigidbodyDebug : public engine::Component {
  ENGINE_COMPONENT(RigidbodyDebug)
 public:
  glm::vec3 _debugForce{0.0f};                            // authored push
  engine::Handle<engine::SceneObject> _forcePoint;        // authored; may be empty
  engine::FreshOnCopy<glm::vec3, 0> _rgbVelocity;  // read after each physics step
  engine::FreshOnCopy<float> _sqrVelocity;
  engine::Handle<engine::Rigidbody> _rgb;                 // the watched body
  std::vector<engine::Handle<engine::Rigidbody>> _allChildrenRgbs;

  RigidbodyDebug() = default;

  // "Add Debug Force as Impulse"
  void AddDebugForceAsImpulse();
  // "Add Debug Force as Impulse to all children"
  void AddDebugForceAsImpulseToAllChildren();
  // "Add Debug Force as Impulse Point to all children": at `_forcePoint`'s
  // position; nothing when it is not set.
  void AddDebugForceAsImpulsePointToAllChildren();

 protected:
  void OnEnable() override;

 private:
  engine::Routine Watch();

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_debugForce", _debugForce);
    v("_forcePoint", _forcePoint);
    v("_rgbVelocity", _rgbVelocity);
    v("_sqrVelocity", _sqrVelocity);
    v("_rgb", _rgb);
    v("_allChildrenRgbs", _allChildrenRgbs);
  }
};

}  // namespace Utility::DebugScripts
