// Levels loop over the authored roots; a shown level restores what was bought.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "analytics/FirebaseEvents.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/nav/NavSurfaceData.h"
#include "profile/PlayerProfile.h"
#include "profile/SaveFile.h"
#include "spa/BasicVisitor.h"
#include "spa/BasicWaitingSeat.h"
#include "spa/LevelManager.h"
#include "spa/LevelText.h"
#include "spa/Seats.h"
#include "spa/Tables.h"
#include "support/SpaWorld.h"

using namespace Spa;

namespace {

// Swaps the 8 characters of "Test Spa" for the given name, so that a test can tell by name which
// root is shown. The text has to be present in the JSON: if find fails, replace throws.
std::string Named(const std::string& name) {
  std::string json = testing_support::SmallLevelJson();
  json.replace(json.find("Test Spa"), 8, name);
  return json;
}

struct ThreeLevels : ::testing::Test {
  // In the lobby, before the first frame: the tests set the counter first.
  testing_support::SpaWorld world{{Named("Spa A"), Named("Spa B"), Named("Spa C")}, 1, testing_support::StartIn::Lobby};
  // Needs a level to be shown already, since it follows currentLevel without a check.
  std::string Shown() { return LevelManager::Instance()->currentLevel->sceneObject()->name(); }
  std::string Label() { return world.Get<LevelText>("Level Label")->text->text; }
};

}  // namespace

// Level 7 shows the wrap: 7 mod 3 = 1 picks Spa B, while the label and the reported mission do not
// wrap and both say 8.
TEST_F(ThreeLevels, LevelIndexIModuloTheRootCountIsShownAndTheLabelCountsFromOne) {
  world.PressPlay();  // the HUD with its label shows once Play is pressed
  LevelManager* manager = LevelManager::Instance();
  struct Case {
    int level;
    const char* root;
    const char* label;
  } cases[] = {{0, "Spa A", "Level 1"}, {1, "Spa B", "Level 2"}, {2, "Spa C", "Level 3"},
               {3, "Spa A", "Level 4"}, {7, "Spa B", "Level 8"}};
  for (const Case& c : cases) {
    // The profile and the manager are given the same number, so the saved counter and the shown
    // root agree.
    Profile::PlayerProfile::SetCurrentLevel(c.level);
    manager->SelectLevel(c.level);
    world.RunFrame();
    EXPECT_EQ(Shown(), c.root) << c.level;
    EXPECT_EQ(Label(), c.label);
    EXPECT_EQ(NimbusGameProgression::FirebaseEvents::StartedMissions().back(), c.level + 1);
  }
  std::vector<LevelRoot*> roots;
  // The false leaves inactive objects out of the search. After five selections a single active
  // root must remain, so each new level has replaced the one before it.
  manager->sceneObject()->GetComponentsInChildren(roots, false);
  EXPECT_EQ(roots.size(), 1u) << "one copy at a time; the templates stay hidden";
}

// The shown copy lies under the manager, so a clone of a live manager
// shows its own copy of the same layout and says which one it is, until its
// start shows the counter's layout afresh.
TEST_F(ThreeLevels, ACloneOfALiveManagerShowsItsOwnCopyOfTheShownLayout) {
  Profile::PlayerProfile::SetCurrentLevel(1);
  world.PressPlay();
  LevelManager* manager = LevelManager::Instance();
  engine::SceneObject* copyObject = engine::Scene::Current().Clone(*manager->sceneObject(), manager->sceneObject()->GetParent());
  auto* copy = copyObject->GetComponent<LevelManager>();
  ASSERT_TRUE(copy->currentLevel);
  EXPECT_NE(copy->currentLevel.Get(), manager->currentLevel.Get());
  EXPECT_EQ(copy->currentLevel->sceneObject()->GetParent(), copyObject);
  EXPECT_EQ(copy->currentLevel->sceneObject()->name(), "Spa B");
  EXPECT_EQ(copy->ShownIndex(), 1);
  world.RunFrame();
  std::vector<LevelRoot*> roots;
  copyObject->GetComponentsInChildren(roots, false);
  EXPECT_EQ(roots.size(), 1u) << "its start replaced the copied layout";
  EXPECT_EQ(copy->ShownIndex(), 1);
  EXPECT_TRUE(manager->currentLevel) << "the original keeps its own";
}

// Roots are counted from zero here: 4 mod 3 = 1, which is Spa B. The profile is filled before Play
// is pressed, as it would be after a restart with an existing save.
TEST_F(ThreeLevels, ARestartOnLevelFourRestoresTheBoughtPlacesOfRootOne) {
  Profile::PlayerProfile::SetCurrentLevel(4);
  Profile::PlayerProfile::SetUnlockedSeatsIndex(2);
  Profile::PlayerProfile::SetUnlockedTablesIndex(3);
  world.PressPlay();  // the HUD with its label shows once Play is pressed
  EXPECT_EQ(Shown(), "Spa B");
  EXPECT_EQ(Seats::Instance()->GetUnlockedIndex(), 2);
  EXPECT_EQ(Tables::Instance()->GetUnlockedIndex(), 3);
  EXPECT_TRUE(world.Find("Seat 2")->activeSelf());
  EXPECT_TRUE(Seats::Instance()->AllUnlocked());
}

TEST_F(ThreeLevels, TheNextLevelStartsWithOnlyItsFreePlacesAndReportsTheCompletedMission) {
  Profile::PlayerProfile::SetUnlockedSeatsIndex(2);
  world.PressPlay();  // the HUD with its label shows once Play is pressed
  // Makes sure the first level really had two seats unlocked; otherwise the 1 expected after the
  // change would not show a reset.
  ASSERT_EQ(Seats::Instance()->GetUnlockedIndex(), 2);
  // The finish sequence raises the level and zeroes the counts first.
  Profile::PlayerProfile::SetCurrentLevel(1);
  // A shown level restores the counts the profile holds, so they have to be zero before NextLevel.
  // Left at 2, the seat count would bring up the second seat of the new spa as already bought.
  Profile::PlayerProfile::SetUnlockedSeatsIndex(0);
  Profile::PlayerProfile::SetUnlockedTablesIndex(0);
  LevelManager::Instance()->NextLevel();
  world.RunFrame();
  EXPECT_EQ(Shown(), "Spa B");
  // The profile says 0, yet the index is 1 for seats and 2 for tables: places that are free count
  // as unlocked from the start.
  EXPECT_EQ(Seats::Instance()->GetUnlockedIndex(), 1);
  EXPECT_EQ(Tables::Instance()->GetUnlockedIndex(), 2);
  EXPECT_EQ(NimbusGameProgression::FirebaseEvents::CompletedMissions(), 1);
  world.RunSeconds(1.0f);
  EXPECT_TRUE(world.Get<BasicWaitingSeat>("Seat 1")->visitor) << "the new spa is alive";
}

TEST_F(ThreeLevels, AFinishedLevelIsSavedInItsFrame) {
  world.RunFrame();
  Profile::PlayerProfile::SetCurrentLevel(1);
  LevelManager::Instance()->NextLevel();
  world.RunFrame();
  Profile::PlayerData onDisk;
  // Reads the file itself, not the profile in memory, so the check covers the write. Load returns
  // an empty string on success; on an error the test stops before it looks at onDisk.
  ASSERT_EQ(Profile::SaveFile::Load(world.DataDir() + "/Data/PlayerData.dat", Profile::BinaryRecordSerializer{},
                                    onDisk),
            "");
  EXPECT_EQ(onDisk.CurrentLevel, 1);
}

TEST_F(ThreeLevels, TheLargestLevelCounterIsShownAndReportedWithoutOverflow) {
  Profile::PlayerProfile::SetCurrentLevel(std::numeric_limits<std::int32_t>::max());
  world.PressPlay();  // the HUD with its label shows once Play is pressed
  EXPECT_EQ(Label(), "Level 2,147,483,647");
  EXPECT_EQ(NimbusGameProgression::FirebaseEvents::StartedMissions().back(), 2147483647);
  // 2147483646 mod 3 = 0
  EXPECT_EQ(Shown(), "Spa A");
}

TEST_F(ThreeLevels, APurchaseRebuildsTheWalkableSurfaceAndSavesTheCount) {
  world.PressPlay();  // the lobby keeps taps from the spa
  LevelRoot* level = LevelManager::Instance()->currentLevel.Get();
  // The id is noted before the purchase; a different one afterwards is the sign that the surface
  // was built anew.
  auto before = level->navigationSurface->Data()->Id();
  Profile::PlayerProfile::SetSoftCurrency(100);
  world.Tap(Tables::Instance()->unlockButton->sceneObject());
  world.RunFrame();
  EXPECT_NE(level->navigationSurface->Data()->Id(), before) << "the new table is an obstacle now";
  // Two tables are free in this level, so the first purchase takes the count from 2 to 3.
  EXPECT_EQ(Profile::PlayerProfile::UnlockedTablesIndex(), 3);
}

TEST(LevelManager, WithNoLevelsItSaysSoAndTheGameGoesOn) {
  // Capture begins before the world is built, so an error logged during its start is caught as
  // well.
  engine::LogCapture log;
  testing_support::SpaWorld world{{}};
  world.RunSeconds(1.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No levels in level manager!"));
  EXPECT_EQ(LevelManager::Instance()->currentLevel.Get(), nullptr);
}
