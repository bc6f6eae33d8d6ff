// Every massage table of every shipped layout lies across the view, as built
// in the scene: read from the table's own turn and the layout's camera, its
// long axis runs across the screen, so a visitor lying on it is seen from
// the side, never from the feet (where lying reads as standing).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "spa/BasicMassageTable.h"
#include "spa/LevelManager.h"
#include "spa/LevelRoot.h"
#include "support/SpaWorld.h"

TEST(ShippedTables, EveryTableLiesAcrossTheView) {
  const std::vector<std::string> files = {"01-morning-dew.json", "02-cedar-court.json", "03-honey-hall.json"};
  std::vector<std::string> texts;
  for (const std::string& file : files) texts.push_back(testing_support::ShippedLevelJson(file));
  testing_support::SpaWorld world(texts);
  Spa::LevelManager* manager = Spa::LevelManager::Instance();
  ASSERT_TRUE(manager);
  int tables = 0;
  for (std::int32_t level = 0; level < static_cast<std::int32_t>(files.size()); ++level) {
    manager->SelectLevel(level);
    world.RunFrame();
    const Spa::LevelRoot* root = manager->currentLevel.Get();
    ASSERT_TRUE(root);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    std::vector<Spa::BasicMassageTable*> found;
    root->sceneObject()->GetComponentsInChildren(found, true);  // locked tables too
    ASSERT_GE(found.size(), 4u) << files[level];
    for (const Spa::BasicMassageTable* table : found) {
      const engine::SceneObject* o = table->sceneObject();
      // A table's length runs along its own forward axis (its footprint is 1.0 x 2.1 m).
      const glm::vec3 along = o->GetRotation() * glm::vec3(0.0f, 0.0f, 1.05f);
      const glm::vec3 head = camera->WorldToScreenPoint(o->GetPosition() + along);
      const glm::vec3 feet = camera->WorldToScreenPoint(o->GetPosition() - along);
      const float dx = std::fabs(head.x - feet.x);
      const float dy = std::fabs(head.y - feet.y);
      const float yaw = glm::degrees(std::atan2(along.x, along.z));
      // Within 30 degrees of the screen's horizontal.
      EXPECT_LT(dy, std::tan(glm::radians(30.0f)) * dx)
          << files[level] << " " << o->name() << " (yaw " << yaw << "): seen end-on, " << dx << " px across and "
          << dy << " px up the screen";
      ++tables;
    }
  }
  EXPECT_EQ(tables, 4 + 6 + 6);
}
