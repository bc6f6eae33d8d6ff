// NavTest walks its object's agent to wherever its target is now, and
// follows the target when it moves.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "debug/NavTest.h"
#include "engine/nav/NavTestScene.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/frame/Runtime.h"

// The only input after the setup is the target's position. The second leg passes only if NavTest
// reads that position again after the first walk.
TEST(NavTest, TheAgentHeadsForTheTargetAndFollowsItWhenItMoves) {
  engine::Scene& scene = engine::Scene::Current();
  navtest::RoomScene room = navtest::MakeRoomScene(scene);
  // The agent needs a built surface to walk on, so a failed build ends the test here with its
  // reason.
  ASSERT_TRUE(room.surface->Rebuild()) << room.surface->LastError();
  engine::SceneObject* target = scene.CreateObject("Target", room.root);
  target->SetPosition({-4.0f, 0.0f, -6.0f});
  engine::SceneObject* walker = scene.CreateObject("Walker", room.root);
  walker->SetPosition(navtest::kSpawn);
  walker->AddComponent<engine::NavigationAgent>()->speed = 3.0f;
  walker->AddComponent<Debug::NavTest>()->target = target;

  // Stops at the first frame that brings the walker within 0.3 of the target, so the seconds are a
  // limit: 5 s is at most 300 frames.
  auto runUntilNear = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      engine::Runtime::Get().RunFrame(1.0f / 60.0f);
      if (glm::distance(walker->GetPosition(), target->GetPosition()) < 0.3f) return true;
    }
    return false;
  };
  EXPECT_TRUE(runUntilNear(5.0f)) << "at " << walker->GetPosition().x << ", " << walker->GetPosition().z;
  // About 8.1 units away in a straight line, or 2.7 s at speed 3, so the 8 s limit leaves time for
  // detours and turning.
  target->SetPosition({4.0f, 0.0f, -5.0f});  // the other side of the room
  EXPECT_TRUE(runUntilNear(8.0f)) << "at " << walker->GetPosition().x << ", " << walker->GetPosition().z;
}
