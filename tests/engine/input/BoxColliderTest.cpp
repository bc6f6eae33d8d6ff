// Ray casts against a box that moves, turns and scales with its object.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "engine/input/BoxCollider.h"

using engine::BoxCollider;
using engine::Ray;
using engine::Scene;

namespace {

class BoxColliderTest : public ::testing::Test {
 protected:
  void TearDown() override { Scene::Current().Clear(); }
};

}  // namespace

TEST_F(BoxColliderTest, RaysHitTheBoxWhereTheyEnterItAndNotFromInsideOrBehind) {
  // A 2 x 2 x 2 box around (0, 1, 5): centre offset 1 up, size 2, on an object at z = 5.
  engine::SceneObject* o = Scene::Current().CreateObject("box");
  o->localPosition = {0, 0, 5};
  auto* box = o->AddComponent<BoxCollider>();
  box->center = {0, 1, 0};
  box->size = {2, 2, 2};

  struct Case {
    const char* what;
    Ray ray;
    bool hits;
    float distance;
  };
  const Case cases[] = {
      {"straight on", {{0, 1, 0}, {0, 0, 1}}, true, 4.0f},
      {"from above", {{0.5f, 10, 5}, {0, -1, 0}}, true, 8.0f},
      {"grazing the edge", {{1, 1, 0}, {0, 0, 1}}, true, 4.0f},
      {"passing beside it", {{1.01f, 1, 0}, {0, 0, 1}}, false, 0.0f},
      {"pointing away", {{0, 1, 0}, {0, 0, -1}}, false, 0.0f},
      {"starting inside", {{0, 1, 5}, {0, 0, 1}}, false, 0.0f},
      {"diagonal", {{-3, 1, 2}, glm::normalize(glm::vec3(1, 0, 1))}, true, 2.0f * glm::sqrt(2.0f)},
  };
  for (const Case& c : cases) {
    float distance = -1.0f;
    EXPECT_EQ(box->Raycast(c.ray, distance), c.hits) << c.what;
    if (c.hits) {
      EXPECT_NEAR(distance, c.distance, 1e-4f) << c.what;
    }
  }

  // Turned a quarter about y and stretched 3 times along local x (now world z):
  // the front face moves from z = 4 to z = 2.
  o->localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  o->localScale = {3, 1, 1};
  float distance = 0.0f;
  ASSERT_TRUE(box->Raycast({{0, 1, 0}, {0, 0, 1}}, distance));
  EXPECT_NEAR(distance, 2.0f, 1e-4f) << "distances stay in world units";
  EXPECT_FALSE(box->Raycast({{1.5f, 1, 0}, {0, 0, 1}}, distance)) << "only 2 wide across world x";

  o->localScale = {0, 1, 1};
  EXPECT_FALSE(box->Raycast({{0, 1, 0}, {0, 0, 1}}, distance)) << "an object scaled to nothing is not hit";
}
