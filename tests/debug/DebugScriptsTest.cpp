// The generic debug components: what the logging ones write, and what
// RigidbodyDebug reads from and pushes into real rigid bodies.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "debug/DebugDisabled.h"
#include "debug/DebugEnabled.h"
#include "debug/DebugParent.h"
#include "debug/RigidbodyDebug.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/frame/Runtime.h"

using namespace Utility::DebugScripts;

namespace {

// Thirty frames of this length make half a second of game time.
constexpr float kDt = 1.0f / 60.0f;

// Without a parent the object sits at the top of the scene, which the "null" case below relies on.
// The scene creates the object and the tests never delete it.
engine::SceneObject* Object(const char* name, engine::SceneObject* parent = nullptr) {
  return engine::Scene::Current().CreateObject(name, parent);
}

// The position is set before the component is added, so the body starts out at that place.
engine::Rigidbody* Body(const char* name, glm::vec3 at) {
  engine::SceneObject* o = Object(name);
  o->SetPosition(at);
  return o->AddComponent<engine::Rigidbody>();
}

}  // namespace

// The capture is opened before any component is added, because adding one to an active object
// already counts as an enable. Lamp is enabled on adding and again by SetActive(true), hence 2,
// and disabled once between. Its parent line comes from those two enables plus one frame, hence 3.
// Top is never toggled, so it has 1 + 1 = 2.
TEST(DebugScripts, TheLoggingComponentsNameTheirObjectAndItsParent) {
  engine::LogCapture log;
  engine::SceneObject* room = Object("Room");
  engine::SceneObject* lamp = Object("Lamp", room);
  lamp->AddComponent<DebugEnabled>();
  lamp->AddComponent<DebugDisabled>();
  auto* parent = lamp->AddComponent<DebugParent>();
  auto* top = Object("Top")->AddComponent<DebugParent>();
  lamp->SetActive(false);
  lamp->SetActive(true);
  struct Case {
    const char* message;
    std::size_t count;
  } cases[] = {{"Object Lamp enabled", 2}, {"Disabled object Lamp", 1}, {"Parent of (Lamp): Room", 3},
               {"Parent of (Top): null", 2}};
  // The parents report on each enable and then once per frame.
  engine::Runtime::Get().RunFrame(kDt);
  for (const Case& c : cases) {
    std::size_t n = 0;
    // Whole messages are compared, so a line with extra text would not count.
    for (const engine::LogEntry& e : log.Entries()) n += e.message == c.message ? 1 : 0;
    EXPECT_EQ(n, c.count) << c.message;
  }
  EXPECT_EQ(parent->Describe(), "Parent of (Lamp): Room");
  EXPECT_EQ(top->Describe(), "Parent of (Top): null");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Lamp")) << "the object is the entry's context";
}

TEST(DebugScripts, RigidbodyDebugReadsTheVelocityEachStepAndPushesTheBodies) {
  engine::Rigidbody* watched = Body("Watched", {0, 50, 0});
  engine::Rigidbody* a = Body("A", {5, 50, 0});
  engine::Rigidbody* b = Body("B", {-5, 50, 0});
  auto* debug = Object("Debug")->AddComponent<RigidbodyDebug>();
  debug->_rgb = watched;
  debug->_allChildrenRgbs = {a, b};
  debug->_debugForce = {3, 0, 0};
  // Half a second of falling at ordinary gravity gives about -4.9, so the -4 bound below leaves
  // some room.
  for (int i = 0; i < 30; ++i) engine::Runtime::Get().RunFrame(kDt);
  EXPECT_EQ(debug->_rgbVelocity, watched->velocity());
  EXPECT_LT(debug->_rgbVelocity.y, -4.0f);
  EXPECT_FLOAT_EQ(debug->_sqrVelocity, glm::dot(watched->velocity(), watched->velocity()));

  // No frame runs from here on, so each push shows in the velocity at once. A push of 3 adds 3 to
  // x, as for a body of mass 1.
  debug->AddDebugForceAsImpulse();
  EXPECT_NEAR(watched->velocity().x, 3.0f, 1e-4f);
  EXPECT_NEAR(a->velocity().x, 0.0f, 1e-4f);
  debug->AddDebugForceAsImpulseToAllChildren();
  EXPECT_NEAR(a->velocity().x, 3.0f, 1e-4f);
  EXPECT_NEAR(b->velocity().x, 3.0f, 1e-4f);

  // At a point: without one nothing happens; above the centre it also turns the bodies.
  debug->AddDebugForceAsImpulsePointToAllChildren();
  // Still 3: with _forcePoint unset the call leaves the speed alone.
  EXPECT_NEAR(a->velocity().x, 3.0f, 1e-4f);
  engine::SceneObject* point = Object("Point");
  // Half a unit above A's centre, a push of 3 along x has a turning effect of 0.5 x 3 = 1.5 about
  // z. The speed along x still grows by the full 3, to 6, wherever the point lies, so B gains the
  // same from ten units away.
  point->SetPosition(a->sceneObject()->GetPosition() + glm::vec3(0, 0.5f, 0));
  debug->_forcePoint = point;
  debug->AddDebugForceAsImpulsePointToAllChildren();
  EXPECT_NEAR(a->velocity().x, 6.0f, 1e-4f);
  EXPECT_GT(glm::length(a->angularVelocity()), 0.5f);
  EXPECT_NEAR(b->velocity().x, 6.0f, 1e-4f) << "every body of the list gets the push";
}
