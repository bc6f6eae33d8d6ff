// Walking visitors keep clear of seated and lying ones: over a busy
// self-played run through the shipped layouts, the closest a walking
// visitor's centre comes to a seated or lying visitor's, over the floor, is
// read every frame. Its own place does not count: it walks away from it,
// and onto it, by design.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "debug/Autoplay.h"
#include "spa/BasicMassageTable.h"
#include "spa/BasicVisitor.h"
#include "spa/BasicWaitingSeat.h"
#include "spa/LevelManager.h"
#include "spa/LevelRoot.h"
#include "support/SpaWorld.h"

using Spa::BasicVisitor;

namespace {

bool AtRest(const BasicVisitor& v) {
  const Spa::BasicPlace* place = v.place.Get();
  return place != nullptr && v.IsInteractable() &&
         (dynamic_cast<const Spa::BasicWaitingSeat*>(place) != nullptr ||
          dynamic_cast<const Spa::BasicMassageTable*>(place) != nullptr);
}

float OverTheFloor(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

struct Closest {
  float distance = std::numeric_limits<float>::infinity();
  glm::vec3 walker{0.0f};
  glm::vec3 resting{0.0f};
  std::string level;
};

}  // namespace

TEST(WalkClearance, WalkersKeepClearOfSeatedAndLyingVisitors) {
  // A seated body reaches about 0.35 m from the seat's centre, sideways and
  // towards its feet, a walker's shoulders 0.25 m: nearer than 0.6 m they
  // touch; 0.65 m leaves a hand's breadth between them.
  constexpr float kClearance = 0.65f;
  testing_support::SpaWorld world({testing_support::ShippedLevelJson("01-morning-dew.json"),
                                   testing_support::ShippedLevelJson("02-cedar-court.json"),
                                   testing_support::ShippedLevelJson("03-honey-hall.json")},
                                  11);
  Debug::Autoplay::Start();
  Closest closest;
  std::vector<BasicVisitor*> visitors;
  int walkerFrames = 0;
  for (int frame = 0; frame < static_cast<int>(900.0f / testing_support::SpaWorld::kDt); ++frame) {
    world.RunFrame();
    const Spa::LevelRoot* level = Spa::LevelManager::Instance()->currentLevel.Get();
    if (level == nullptr) continue;
    visitors.clear();
    level->sceneObject()->GetComponentsInChildren(visitors, false);
    for (const BasicVisitor* walker : visitors) {
      if (walker->IsInteractable()) continue;
      ++walkerFrames;
      for (const BasicVisitor* resting : visitors) {
        if (resting == walker || !AtRest(*resting)) continue;
        // Its own place: it sets off from there, or arrives there.
        if (resting->place.Get() == walker->lastPlace.Get()) continue;
        const float d = OverTheFloor(walker->sceneObject()->GetPosition(), resting->sceneObject()->GetPosition());
        if (d < closest.distance)
          closest = {d, walker->sceneObject()->GetPosition(), resting->sceneObject()->GetPosition(),
                     level->sceneObject()->name()};
      }
    }
  }
  ASSERT_GT(walkerFrames, 1000) << "a busy run";
  std::printf("[ clearance ] closest %.3f m: walker (%.2f, %.2f), resting (%.2f, %.2f) in %s\n", closest.distance,
              closest.walker.x, closest.walker.z, closest.resting.x, closest.resting.z, closest.level.c_str());
  EXPECT_GT(closest.distance, kClearance) << "walker at (" << closest.walker.x << ", " << closest.walker.z
                                          << "), resting at (" << closest.resting.x << ", " << closest.resting.z
                                          << ") in " << closest.level;
}
