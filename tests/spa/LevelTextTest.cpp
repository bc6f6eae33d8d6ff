// The level label: the zero-based counter shown from 1, its number grouped
// as the language writes numbers and kept with the shown numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Scene.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/UIText.h"
#include "spa/LevelManager.h"
#include "spa/LevelText.h"
#include "support/SpaWorld.h"

TEST(LevelText, ShowsTheCounterPlusOneGroupedEvenAtTheInt32Top) {
  engine::SceneObject* o = engine::Scene::Current().CreateObject("Level Label");
  auto* label = o->AddComponent<Spa::LevelText>();
  label->text = o->AddComponent<engine::UIText>();
  struct Case {
    std::int32_t counter;
    const char* shown;
    std::int64_t number;
  } cases[] = {{0, "Level 1", 1}, {7, "Level 8", 8},
               {std::numeric_limits<std::int32_t>::max(), "Level 2,147,483,648", 2147483648LL}};
  for (const Case& c : cases) {
    label->OnValueChanged(c.counter);
    EXPECT_EQ(label->text->text, c.shown);
    const std::string& kept = engine::NumberFormat::Shown(c.number);
    EXPECT_NE(label->text->text.find(kept), std::string::npos) << c.shown << ": not the kept text of the number";
  }
}

// The label listens to the level manager only while it exists: its
// subscription goes with it, not with the manager.
TEST(LevelText, ItsSubscriptionToTheLevelManagerEndsWithTheLabel) {
  testing_support::SpaWorld spa({testing_support::SmallLevelJson()});
  Spa::LevelManager* manager = Spa::LevelManager::Instance();
  ASSERT_NE(manager, nullptr);
  const std::size_t before = manager->OnLevelChanged.SubscriberCount();
  engine::SceneObject* o = engine::Scene::Current().CreateObject("Another Label");
  auto* label = o->AddComponent<Spa::LevelText>();
  label->text = o->AddComponent<engine::UIText>();
  spa.RunFrame();  // its start hook subscribes
  EXPECT_EQ(manager->OnLevelChanged.SubscriberCount(), before + 1);
  engine::Scene::Current().Destroy(o);
  spa.RunFrame();
  EXPECT_EQ(manager->OnLevelChanged.SubscriberCount(), before);
}
