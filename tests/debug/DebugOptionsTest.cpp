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
#include "debug/TapScript.h"
#include "engine/reactive/ReleaseList.h"
#include "profile/PlayerProfile.h"
#include "support/SpaWorld.h"

using Debug::DebugOptions;
using Profile::PlayerProfile;

TEST(DebugOptions, CurrencyActionsChangeTheBalanceThenAskForARefresh) {
  struct Case {
    const char* action;
    const char* category;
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
    heard.clear();
    action->run();
    EXPECT_EQ(PlayerProfile::SoftCurrency(), c.after);
    EXPECT_EQ(heard, (std::vector<std::string>{std::to_string(c.after), "refresh"}));
  }
  EXPECT_EQ(DebugOptions::Find("AddMillionSoftCurrency"), nullptr);
}

// A level as the level spawner announces it.
void Generate() {
  SignalExt::Fire(Data::Hub::GenerateLevel, nullptr);
  SignalExt::Fire(Data::Hub::LevelGenerationCompleted, Data::Levels::LevelMetaData{});
}

TEST(DebugOptions, ATapScriptFailsEachLevelOnceAndAdvancesProgressOnlyOnAnOpenLevel) {
  testing_support::SpaWorld world({testing_support::SmallLevelJson()});
  std::string script =
      "0.5 debug AddHundredSoftCurrency\n"
      "1 debug FailLevel\n"  // before any level: nothing
      "1 debug IncrementLevelProgress\n"
      "2 debug FailLevel\n"
      "2 debug FailLevel\n"
      "3 debug IncrementLevelProgress\n";  // the level failed: nothing
  for (int i = 0; i < 21; ++i) script += "4 debug IncrementLevelProgress\n";
  script += "5 debug FailLevel\n";  // the level was won: nothing
  Debug::TapScript taps;
  std::string error;
  ASSERT_TRUE(Debug::TapScript::Parse("debug.txt", script, taps, error)) << error;
  taps.Start();

  int failed = 0;
  std::vector<float> progress;
  engine::ReleaseList ltt;
  ltt.Subscribe(Data::Hub::LevelFailed, [&] { ++failed; });
  ltt.Subscribe(Data::Hub::LevelProgressChanged, [&](float p) { progress.push_back(p); });

  world.RunSeconds(1.25f);
  EXPECT_EQ(PlayerProfile::SoftCurrency(), 100);
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(progress.empty());
  Generate();
  world.RunSeconds(1.0f);
  EXPECT_EQ(failed, 1) << "one failure per generated level";
  world.RunSeconds(1.0f);
  EXPECT_TRUE(progress.empty()) << "a failed level is not completed by later taps";
  Generate();
  world.RunSeconds(1.0f);
  ASSERT_EQ(progress.size(), 20u) << "the twenty-first tap raises nothing";
  EXPECT_NEAR(progress[0], 0.05f, 1e-6f);
  EXPECT_NEAR(progress[18], 0.95f, 1e-6f);
  EXPECT_EQ(progress[19], 1.0f);
  SignalExt::Fire(Data::Hub::LevelComplete);
  world.RunSeconds(1.0f);
  EXPECT_EQ(failed, 1) << "a won level cannot be failed as well";
}
