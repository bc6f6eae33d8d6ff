// The preference badge over a table, reused from its pool across levels.
#include <gtest/gtest.h>

#include <string>

#include "indicators/BigIconBadge.h"
#include "spa/BasicMassageTable.h"
#include "spa/LevelManager.h"
#include "spa/Tables.h"
#include "support/SpaWorld.h"

using namespace Spa;

TEST(BigIconBadge, APerkTableShowsTheIconOfABadgeAPlainTableHadHidden) {
  // The second layout puts perk tables where the first had a plain one, so
  // the badge the plain table hid serves a perk table after the change.
  std::string second = testing_support::SmallLevelJson();
  const std::string plain = "\"free\": true, \"preference\": \"None\"";
  second.replace(second.find(plain), plain.size(), "\"free\": true, \"preference\": \"Feet_Massage\"");
  testing_support::SpaWorld world{{testing_support::SmallLevelJson(), second}};
  world.RunFrame();
  auto* plainTable = world.Get<BasicMassageTable>("Table 1");
  ASSERT_TRUE(plainTable && plainTable->bigIcon);
  Indicators::BigIconBadge* hidden = plainTable->bigIcon.Get();
  EXPECT_FALSE(hidden->image->sceneObject()->activeSelf()) << "a plain table shows no icon";

  LevelManager::SetLevelIndex(1);
  LevelManager::Instance()->NextLevel();
  world.RunFrame();
  int perkTables = 0;
  bool reused = false;
  for (const char* name : {"Table 1", "Table 2"}) {
    auto* table = world.Get<BasicMassageTable>(name);
    ASSERT_TRUE(table && table->bigIcon) << name;
    ++perkTables;
    reused = reused || table->bigIcon.Get() == hidden;
    EXPECT_FALSE(table->bigIcon->image->sprite.empty()) << name;
    EXPECT_TRUE(table->bigIcon->image->sceneObject()->activeInHierarchy()) << name << " lost its icon";
  }
  EXPECT_EQ(perkTables, 2);
  EXPECT_TRUE(reused) << "the scenario needs the hidden badge handed to a perk table";
}
