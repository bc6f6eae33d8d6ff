// Rigid bodies on the world's Bullet simulation, stepped by the frame's
// fixed steps: free fall, resting on a fixed floor, impulses, and leaving
// the simulation with the component.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/frame/Runtime.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

engine::Rigidbody* Box(const char* name, glm::vec3 at, float mass, glm::vec3 half = glm::vec3(0.5f)) {
  engine::SceneObject* o = engine::Scene::Current().CreateObject(name);
  o->SetPosition(at);
  auto* body = o->AddComponent<engine::Rigidbody>();
  body->mass = mass;
  body->halfExtents = half;
  // Re-enabled so the body starts from the fields set above.
  body->SetEnabled(false);
  body->SetEnabled(true);
  return body;
}

void RunSeconds(float seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) engine::Runtime::Get().RunFrame(kDt);
}

}  // namespace

TEST(Rigidbody, ABodyFallsUnderGravityAtTheFixedStep) {
  engine::Rigidbody* body = Box("Falling", {0, 20, 0}, 2.0f);
  RunSeconds(1.0f);
  // v = g t and a drop of g t^2 / 2 (the integrator's step error is below 2 %).
  EXPECT_NEAR(body->velocity().y, -9.81f, 0.1f);
  EXPECT_NEAR(20.0f - body->sceneObject()->GetPosition().y, 4.905f, 0.1f);
  EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);
}

TEST(Rigidbody, ABodyComesToRestOnAFixedFloorAndAnImpulseChangesItsVelocityByImpulseOverMass) {
  Box("Floor", {0, -0.5f, 0}, 0.0f, {10, 0.5f, 10});
  engine::Rigidbody* crate = Box("Crate", {0, 3, 0}, 4.0f);
  RunSeconds(3.0f);
  EXPECT_NEAR(crate->sceneObject()->GetPosition().y, 0.5f, 0.05f) << "resting on the floor's top";
  EXPECT_NEAR(glm::length(crate->velocity()), 0.0f, 0.05f);

  crate->AddImpulse({0, 8, 0});  // 8 N s on 4 kg: 2 m/s up
  EXPECT_NEAR(crate->velocity().y, 2.0f, 0.05f);
  RunSeconds(0.1f);
  EXPECT_GT(crate->sceneObject()->GetPosition().y, 0.55f);
}

TEST(Rigidbody, ADisabledBodyLeavesTheSimulationAndStaysWhereItWas) {
  engine::Rigidbody* body = Box("Falling", {0, 10, 0}, 1.0f);
  RunSeconds(0.5f);
  body->SetEnabled(false);
  EXPECT_EQ(engine::PhysicsWorld::Current().BodyCount(), 0u);
  const float y = body->sceneObject()->GetPosition().y;
  RunSeconds(0.5f);
  EXPECT_EQ(body->sceneObject()->GetPosition().y, y);
  EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
  body->SetEnabled(true);
  RunSeconds(0.5f);
  EXPECT_LT(body->sceneObject()->GetPosition().y, y - 0.5f) << "falls again once re-enabled";
}
