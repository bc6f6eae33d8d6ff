#pragma once
// The rigid-body simulation of one engine::World, on Bullet. Made on first
// use (World::Current().Get<PhysicsWorld>()); the first body added starts a
// fixed-step dispatcher routine that advances the simulation by one fixed
// step (Time::fixedDeltaTime) per fixed step of the frame and writes every
// moving body's pose back to its object. Routines waiting for the next fixed
// step therefore see the bodies already moved.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

class Rigidbody;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The current world's simulation.
  static PhysicsWorld& Current();

  // Downwards 9.81 m/s^2 unless changed.
  void SetGravity(const glm::vec3& gravity);
  glm::vec3 Gravity() const;

  // A body joins (on enable) and leaves (on disable) the simulation.
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  std::size_t BodyCount() const { return bodies_.size(); }

  // Advances the simulation by `dt` seconds and writes the poses back; the
  // fixed-step routine calls it, tests may too.
  void Step(float dt);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  std::vector<Rigidbody*> bodies_;  // enabled bodies, in the order they joined
  bool stepping_ = false;            // the fixed-step routine has been started
};

}  // namespace engine
