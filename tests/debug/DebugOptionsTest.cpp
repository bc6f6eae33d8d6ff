// The debug actions: the currency ones on the balance, and the level ones
// through the scene's debug buttons, driven by a tap script as a developer's
// scripted run would.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "data/Hub.h"
#include "debug/DebugOptions.h"
#include "debug/ForceFailLevelBtn.h"
#include "debug/IncrementLevelProgressBtn.h"
#include "debug/TapScript.h"
#include "engine/core/Scene.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/ui/UIButton.h"
#include "profile/PlayerProfile.h"
#include "support/SpaWorld.h"

using Debug::DebugOptions;
using Profile::PlayerProfile;

// Checks the debug actions by two routes: currency actions found by name and run directly, and
// level actions that work through button components in the scene. The currency cases record two
// streams in one list, so the order of balance change and refresh is checked as well. The level
// actions are tried where no level exists, and then in a running world where a parsed tap script
// triggers them at set seconds while subscriptions count the outcome.
TEST(DebugOptions, CurrencyActionsChangeTheBalanceThenAskForARefresh) {
  struct Case {
    const char* action;
    const char* category;
    // The results stay within limits at both ends: 50 less 100 gives 0 and not -50, and adding
    // 1000 to ten below the largest 64-bit value gives that largest value.
    std::int64_t before, after;
  } cases[] = {
      {"AddSoftCurrency", "+ Currency", 5, 6},
      {"AddTenSoftCurrency", "+ Currency", 5, 15},
      {"AddHundredSoftCurrency", "+ Currency", 5, 105},
      {"AddThousandSoftCurrency", "+ Currency", 5, 1005},
      {"RemoveSoftCurrency", "- Currency", 5, 4},
      {"RemoveTenSoftCurrency", "- Currency", 50, 40},
      {"RemoveHundredSoftCurrency", "- Currency", 50, 0},
      {"RemoveThousandSoftCurrency", "- Currency", 2500, 1500},
      {"AddThousandSoftCurrency", "+ Currency", std::numeric_limits<std::int64_t>::max() - 10,
       std::numeric_limits<std::int64_t>::max()},
  };
  std::vector<std::string> heard;
  engine::ReleaseList ltt;
  ltt.Subscribe(Data::Hub::SoftCurrencyChanged, [&](std::int64_t v) { heard.push_back(std::to_string(v)); });
  ltt.Subscribe(Data::Hub::ForceRefreshSoftCurrency, [&] { heard.push_back("refresh"); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    const Debug::DebugAction* action = DebugOptions::Find(c.action);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->category, c.category);
    PlayerProfile::SetSoftCurrency(c.before);
    // Setting the starting balance raises SoftCurrencyChanged too, so the list is emptied
    // afterwards to hold only what the action causes.
    heard.clear();
    action->run();
    EXPECT_EQ(PlayerProfile::SoftCurrency(), c.after);
    EXPECT_EQ(heard, (std::vector<std::string>{std::to_string(c.after), "refresh"}));
  }
  // An unknown name gives null, so a caller has to check the result before running it.
  EXPECT_EQ(DebugOptions::Find("AddMillionSoftCurrency"), nullptr);
}

// The buttons alone, in a scene where no level was ever generated.
TEST(DebugOptions, TheLevelButtonsDoNothingBeforeTheFirstLevel) {
  engine::SceneObject* o = engine::Scene::Current().CreateObject("Debug Buttons");
  // Kept inactive while it is put together, so that both components have their button fields set
  // before they become active.
  o->SetActive(false);
  auto* fail = o->AddComponent<Utility::ForceFailLevelBtn>();
  fail->_button = o->AddComponent<engine::UIButton>();
  auto* progress = o->AddComponent<Utility::IncrementLevelProgressBtn>();
  progress->_btn = o->AddComponent<engine::UIButton>();
  o->SetActive(true);
  // One counter serves both streams, since a raise on either would be wrong here.
  int raised = 0;
  engine::ReleaseList ltt;
  ltt.Subscribe(Data::Hub::LevelFailed, [&] { ++raised; });
  ltt.Subscribe(Data::Hub::LevelProgressChanged, [&](float) { ++raised; });
  DebugOptions::FailLevel();
  DebugOptions::IncrementLevelProgress();
  EXPECT_EQ(raised, 0);
  EXPECT_FALSE(DebugOptions::CanFailLevel());
  EXPECT_FALSE(DebugOptions::CanIncrementLevelProgress());
}

TEST(DebugOptions, ATapScriptFailsEachLevelOnceAndAdvancesProgressOnlyOnAnOpenLevel) {
  // The game starts playing its first level at boot.
  testing_support::SpaWorld world({testing_support::SmallLevelJson()});
  std::string script =
      "0.5 debug AddHundredSoftCurrency\n"
      "1 debug FailLevel\n"
      "1 debug FailLevel\n"
      "2 debug IncrementLevelProgress\n";  // the level failed: nothing
  // Each tap adds 0.05, so twenty reach 1.0 and the twenty-first arrives when the level is already
  // won.
  for (int i = 0; i < 21; ++i) script += "4 debug IncrementLevelProgress\n";
  script += "5 debug FailLevel\n";  // the level was won: nothing
  Debug::TapScript taps;
  std::string error;
  ASSERT_TRUE(Debug::TapScript::Parse("debug.txt", script, taps, error)) << error;
  taps.Start();

  int failed = 0;
  int completed = 0;
  std::vector<float> progress;
  engine::ReleaseList ltt;
  ltt.Subscribe(Data::Hub::LevelFailed, [&] { ++failed; });
  ltt.Subscribe(Data::Hub::LevelComplete, [&] { ++completed; });
  ltt.Subscribe(Data::Hub::LevelProgressChanged, [&](float p) { progress.push_back(p); });

  // Stops between script times: the lines at 0.5 and 1 have run, the one at 2 has not.
  world.RunSeconds(1.25f);
  EXPECT_EQ(PlayerProfile::SoftCurrency(), 100);
  EXPECT_EQ(failed, 1) << "one failure per generated level";
  // Now at 2.25 seconds, just past the progress tap on the failed level.
  world.RunSeconds(1.0f);
  EXPECT_TRUE(progress.empty()) << "a failed level is not completed by later taps";
  EXPECT_EQ(completed, 0);
  // Without a fresh level the taps at 4 seconds would be ignored like the one at 2.
  SignalExt::Fire(Data::Hub::LoadLevel);  // the level is played again
  world.RunSeconds(2.0f);
  // Must stop the test when it fails, as fixed positions up to 19 are read next.
  ASSERT_EQ(progress.size(), 20u) << "the twenty-first tap raises nothing";
  EXPECT_NEAR(progress[0], 0.05f, 1e-6f);
  EXPECT_NEAR(progress[18], 0.95f, 1e-6f);
  // Earlier steps may carry rounding error, but the last must be exactly 1.0, the value at which
  // the level completes.
  EXPECT_EQ(progress[19], 1.0f);
  EXPECT_EQ(completed, 1) << "the level spawner completes the level at 1.0";
  EXPECT_EQ(PlayerProfile::CurrentLevel(), 1);
  // Passes the script's last line at 5 seconds, which tries to fail the level already won.
  world.RunSeconds(1.0f);
  EXPECT_EQ(failed, 1) << "a won level cannot be failed as well";
}
