/*
 * Runs a Bullet simulation over the registered bodies. Add enters a body in both Bullet and
 * bodies_, and Remove takes it out of both, so the two stay in step. The first Add also starts the
 * routine that calls Step, which advances Bullet and then has the bodies write their poses to
 * their objects.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Dispatcher.h"
#include "engine/runtime/Time.h"
#include "engine/world/World.h"

namespace engine {

// Members are destroyed in reverse order, so dynamics, which points at the others, must stay last.
struct PhysicsWorld::Parts {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
};

namespace {

// Loops without end on a raw pointer, so the world must live as long as the routine is resumed.
MicroRoutine StepEveryFixedStep(PhysicsWorld* physics) {
  for (;;) {
    physics->Step(Time::fixedDeltaTime());
    co_await NextPhase{};
  }
}

}  // namespace

PhysicsWorld::PhysicsWorld() : parts_(std::make_unique<Parts>()) {
  parts_->dynamics.setGravity(btVector3(0.0f, -9.81f, 0.0f));
}

PhysicsWorld::~PhysicsWorld() {
  // Bodies still registered belong to components that outlive this part only
  // when the scene is already gone; take them out so Bullet holds nothing.
  for (Rigidbody* body : bodies_) {
    if (body->Body() != nullptr) parts_->dynamics.removeRigidBody(body->Body());
  }
}

PhysicsWorld& PhysicsWorld::Current() { return World::Current().Get<PhysicsWorld>(); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  parts_->dynamics.setGravity(btVector3(gravity.x, gravity.y, gravity.z));
}

glm::vec3 PhysicsWorld::Gravity() const {
  const btVector3 g = parts_->dynamics.getGravity();
  return {g.x(), g.y(), g.z()};
}

void PhysicsWorld::Add(Rigidbody& body) {
  if (body.Body() == nullptr || std::find(bodies_.begin(), bodies_.end(), &body) != bodies_.end()) return;
  parts_->dynamics.addRigidBody(body.Body());
  bodies_.push_back(&body);
  // stepping_ is not reset when the last body leaves; refilling an emptied world therefore starts
  // no second routine.
  if (!stepping_) {
    stepping_ = true;
    Dispatcher::Start(DispatchPhase::FixedStep, StepEveryFixedStep(this));
  }
}

void PhysicsWorld::Remove(Rigidbody& body) {
  auto it = std::find(bodies_.begin(), bodies_.end(), &body);
  if (it == bodies_.end()) return;
  if (body.Body() != nullptr) parts_->dynamics.removeRigidBody(body.Body());
  bodies_.erase(it);
}

void PhysicsWorld::Step(float dt) {
  // Written as a negation so that a NaN dt is refused too.
  if (bodies_.empty() || !(dt > 0.0f)) return;
  // One fixed step is one simulation step: no sub-stepping of our own clock.
  parts_->dynamics.stepSimulation(dt, 1, dt);
  for (Rigidbody* body : bodies_) body->SyncToObject();
}

}  // namespace engine
