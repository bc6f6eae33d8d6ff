// The price badges of the shipped levels' unlock buttons, on the real game.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/level/LevelFiles.h"
#include "profile/PlayerProfile.h"
#include "spa/LevelManager.h"
#include "spa/Seats.h"
#include "spa/Tables.h"
#include "support/SpaWorld.h"

using namespace Spa;

namespace {

// Returns each file's whole text in file-name order, so that a level's index in the world is also
// its index in this list.
std::vector<std::string> ShippedLevelTexts() {
  std::vector<std::string> texts;
  for (const std::string& path : Content::ListLevelFiles(std::string(SPA_CONTENT_DIR) + "/levels")) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    texts.push_back(text.str());
  }
  return texts;
}

// Degrees the badge is turned away from upright on the screen.
float TiltDegrees(const Indicators::UnlockBadge& badge) {
  // The angle of the rotation about whatever axis it has, so a turn in any direction counts; no
  // rotation gives 0.
  return glm::degrees(glm::angle(badge.sceneObject()->localRotation));
}

}  // namespace

TEST(ShippedBadges, EveryPriceBadgeOfEveryShippedLevelReadsUpright) {
  const std::vector<std::string> texts = ShippedLevelTexts();
  ASSERT_GE(texts.size(), 3u);
  testing_support::SpaWorld world{texts};
  world.RunFrame();
  for (std::int32_t level = 0; level < static_cast<std::int32_t>(texts.size()); ++level) {
    // The profile outlives each round of this loop. The level must be chosen and both unlock
    // counts put back to 0 before NextLevel, or the purchases of the previous level would count in
    // this one.
    Profile::PlayerProfile::SetCurrentLevel(level);
    Profile::PlayerProfile::SetUnlockedSeatsIndex(0);
    Profile::PlayerProfile::SetUnlockedTablesIndex(0);
    LevelManager::Instance()->NextLevel();
    world.RunFrame();
    // Set again for each level, so that money spent earlier never stops a purchase.
    Profile::PlayerProfile::SetSoftCurrency(1000000);
    int badgesSeen = 0;
    for (BasePlaceManager* manager : {static_cast<BasePlaceManager*>(Seats::Instance()),
                                      static_cast<BasePlaceManager*>(Tables::Instance())}) {
      ASSERT_NE(manager, nullptr);
      // Buy every place in turn; the badge moves to each next one.
      for (int guard = 0; guard < 32 && !manager->AllUnlocked(); ++guard) {
        // Asked for again each time, so that the badge measured is the one for the place now on
        // sale.
        Indicators::UnlockBadge* badge = manager->GetUnlockBadge();
        ASSERT_NE(badge, nullptr);
        ++badgesSeen;
        EXPECT_LT(TiltDegrees(*badge), 1.0f) << "level " << level + 1 << ", badge showing " << badge->text->text;
        manager->OnUnlockButton();
        // A frame lets the scene take in the purchase before the next badge is measured.
        world.RunFrame();
      }
      // A purchase that does not go through leaves the loop at its limit of 32 turns, and shows up
      // here as a failure.
      EXPECT_TRUE(manager->AllUnlocked());
    }
    EXPECT_GT(badgesSeen, 2) << "level " << level + 1 << " sells places";
  }
}
