#pragma once
// A rigid box simulated by the world's PhysicsWorld: it joins the simulation
// at its object's world pose when enabled and leaves it when disabled (a
// re-enabled body starts again at rest where its object is). While it takes
// part, the simulation moves its object every fixed step. Mass 0 makes a
// fixed body (a floor) that others collide with.

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"

class btRigidBody;
class btBoxShape;
struct btDefaultMotionState;

namespace engine {

class Rigidbody : public Component {
  ENGINE_COMPONENT(Rigidbody)
 public:
  float mass = 1.0f;                  // kg; 0 = fixed
  glm::vec3 halfExtents{0.5f};        // the box, in metres from its centre

  Rigidbody();
  Rigidbody(const Rigidbody&);  // defaulted where the physics types are complete
  ~Rigidbody() override;

  // Metres per second; zero while not simulated.
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& value);
  // Radians per second about each world axis; zero while not simulated.
  glm::vec3 angularVelocity() const;
  // An instant change of momentum (N s) through the centre of mass, or at a
  // world point (which also turns the body). Ignored while not simulated or
  // fixed.
  void AddImpulse(const glm::vec3& impulse);
  void AddImpulseAtPosition(const glm::vec3& impulse, const glm::vec3& worldPoint);
  bool IsSimulated() const { return body_ != nullptr; }

  // The simulation's pose written to the object (PhysicsWorld calls it).
  void SyncToObject();
  btRigidBody* Body() const { return body_.get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void DestroyBody();

  FreshOnCopy<std::unique_ptr<btBoxShape>> shape_;
  FreshOnCopy<std::unique_ptr<btDefaultMotionState>> motion_;
  FreshOnCopy<std::unique_ptr<btRigidBody>> body_;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Component::VisitFields(v);
    v("mass", mass);
    v("halfExtents", halfExtents);
    v("shape_", shape_);
    v("motion_", motion_);
    v("body_", body_);
  }
};

}  // namespace engine
