// The registries the frame walks belong to the current world: a world never
// sees another world's components.
#include "engine/core/ComponentRegistry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>

#include "engine/core/Scene.h"
#include "engine/input/BoxCollider.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

using engine::Scene;
using engine::SceneObject;
using engine::World;

namespace {

// Puts five kinds of component on one object and checks that the lists they register in belong to
// the world that was current at the time. Listed asks whichever world is current when it is
// called, so the same call answers differently inside and outside the inner block.
class ComponentRegistryTest : public ::testing::Test {
 protected:
  void TearDown() override { Scene::Current().Clear(); }
};

// How many of each registered kind the current world lists.
std::array<std::size_t, 5> Listed() {
  // The camera has no list to count here, so having a main camera stands for 1.
  return {engine::BoxCollider::Active().size(), engine::MeshRenderer::Drawn().size(),
          engine::SpriteRenderer::Drawn().size(), engine::NavigationAgent::ActiveCount(),
          engine::Camera::main() != nullptr ? 1u : 0u};
}

}  // namespace

TEST_F(ComponentRegistryTest, EachWorldListsOnlyTheComponentsEnabledWhileItWasCurrent) {
  SceneObject* object = Scene::Current().CreateObject("everything");
  object->AddComponent<engine::BoxCollider>();
  object->AddComponent<engine::MeshRenderer>();
  object->AddComponent<engine::SpriteRenderer>();
  object->AddComponent<engine::NavigationAgent>();
  auto* camera = object->AddComponent<engine::Camera>();
  const std::array<std::size_t, 5> one = {1, 1, 1, 1, 1};
  ASSERT_EQ(Listed(), one);
  auto* outerList = &engine::ComponentRegistry<engine::MeshRenderer>::Of();

  {
    World other;
    // Declared after `other`, so it ends first: the outer world is current again before `other` is
    // destroyed.
    World::Scope current(other);
    // The empty braces give five zeros.
    EXPECT_EQ(Listed(), (std::array<std::size_t, 5>{})) << "a fresh world lists nothing";
    EXPECT_NE(&engine::ComponentRegistry<engine::MeshRenderer>::Of(), outerList);
  }

  EXPECT_EQ(Listed(), one) << "the first world kept its lists";
  EXPECT_EQ(engine::Camera::main(), camera);
}
