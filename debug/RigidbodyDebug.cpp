/*
 * Samples one body's velocity in a routine started on enable, and pushes bodies when an action is
 * called. Handles are looked up at each use, and empty ones are skipped.
 */
#include "debug/RigidbodyDebug.h"

#include <glm/geometric.hpp>

namespace Utility::DebugScripts {

void RigidbodyDebug::OnEnable() { StartRoutine(Watch()); }

engine::Routine RigidbodyDebug::Watch() {
  for (;;) {
    // Fixed-step waits resume after the simulation has stepped.
    co_await engine::NextFixedStep();
    // With no body the fields keep their last values.
    if (const engine::Rigidbody* body = _rgb.Get()) {
      _rgbVelocity = body->velocity();
      // Squared length, without a root: (3, 0, 4) gives 25.
      _sqrVelocity = glm::dot(_rgbVelocity.Value(), _rgbVelocity.Value());
    }
  }
}

void RigidbodyDebug::AddDebugForceAsImpulse() {
  if (engine::Rigidbody* body = _rgb.Get()) body->AddImpulse(_debugForce);
}

void RigidbodyDebug::AddDebugForceAsImpulseToAllChildren() {
  for (const auto& handle : _allChildrenRgbs) {
    if (engine::Rigidbody* body = handle.Get()) body->AddImpulse(_debugForce);
  }
}

// Each body gets the full impulse at the same point, not a share.
void RigidbodyDebug::AddDebugForceAsImpulsePointToAllChildren() {
  const engine::SceneObject* point = _forcePoint.Get();
  if (point == nullptr) return;
  const glm::vec3 at = point->GetPosition();
  for (const auto& handle : _allChildrenRgbs) {
    if (engine::Rigidbody* body = handle.Get()) body->AddImpulseAtPosition(_debugForce, at);
  }
}

}  // namespace Utility::DebugScripts
