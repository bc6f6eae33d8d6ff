/*
 * Ties a Bullet box body to a scene object. Enabling builds shape, motion state and body from the
 * object's pose and joins the PhysicsWorld; disabling leaves it and frees them. In between,
 * velocities and impulses go to the body, and SyncToObject copies the simulated pose back. Without
 * a body, reads give zero and writes do nothing.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/world/World.h"

namespace engine {
namespace {

btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::Rigidbody(const Rigidbody&) = default;

Rigidbody::~Rigidbody() {
  // Normally gone with OnDisable; a component destroyed with its world's
  // parts already released must not call into them.
  if (body_ != nullptr) {
    if (World* world = World::TryCurrent()) world->Get<PhysicsWorld>().Remove(*this);
  }
}

void Rigidbody::OnEnable() {
  DestroyBody();
  // A mass of zero or less becomes 0, which Bullet treats as static: inertia stays zero, and
  // impulses and SyncToObject skip the body.
  const float m = mass > 0.0f ? mass : 0.0f;
  shape_ = std::make_unique<btBoxShape>(ToBt(glm::max(halfExtents, glm::vec3(1e-3f))));
  const glm::vec3 p = sceneObject()->GetPosition();
  const glm::quat q = sceneObject()->GetRotation();
  // Bullet's quaternion takes w last, glm's takes it first; SyncToObject swaps the order back.
  btTransform start(btQuaternion(q.x, q.y, q.z, q.w), ToBt(p));
  motion_ = std::make_unique<btDefaultMotionState>(start);
  btVector3 inertia(0, 0, 0);
  if (m > 0.0f) shape_->calculateLocalInertia(m, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(m, motion_.get(), shape_.get(), inertia);
  body_ = std::make_unique<btRigidBody>(info);
  // Debug pushes come at any moment; a sleeping body would ignore them.
  body_->setActivationState(DISABLE_DEACTIVATION);
  PhysicsWorld::Current().Add(*this);
}

void Rigidbody::OnDisable() { DestroyBody(); }

void Rigidbody::DestroyBody() {
  if (body_ == nullptr) return;
  // The world must let go before the body is freed, and the body goes before the motion state and
  // shape it points to.
  PhysicsWorld::Current().Remove(*this);
  body_.reset();
  motion_.reset();
  shape_.reset();
}

glm::vec3 Rigidbody::velocity() const { return body_ != nullptr ? ToGlm(body_->getLinearVelocity()) : glm::vec3(0.0f); }

glm::vec3 Rigidbody::angularVelocity() const {
  return body_ != nullptr ? ToGlm(body_->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& value) {
  if (body_ != nullptr) body_->setLinearVelocity(ToBt(value));
}

void Rigidbody::AddImpulse(const glm::vec3& impulse) {
  if (body_ == nullptr || body_->getInvMass() == 0.0f) return;
  body_->applyCentralImpulse(ToBt(impulse));
}

void Rigidbody::AddImpulseAtPosition(const glm::vec3& impulse, const glm::vec3& worldPoint) {
  if (body_ == nullptr || body_->getInvMass() == 0.0f) return;
  // Bullet wants the offset from the centre of mass: a hit at (2, 1, 0) on a body at (2, 0, 0)
  // gives (0, 1, 0).
  const btVector3 relative = ToBt(worldPoint) - body_->getCenterOfMassPosition();
  body_->applyImpulse(ToBt(impulse), relative);
}

void Rigidbody::SyncToObject() {
  if (body_ == nullptr || body_->getInvMass() == 0.0f) return;
  btTransform pose;
  motion_->getWorldTransform(pose);
  const btQuaternion r = pose.getRotation();
  sceneObject()->SetPosition(ToGlm(pose.getOrigin()));
  sceneObject()->SetRotation(glm::quat(r.w(), r.x(), r.y(), r.z()));
}

}  // namespace engine
