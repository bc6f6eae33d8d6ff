// The level spawner on the real game: what it announces for the player's
// level counter, in what order, and how a full level progress completes the
// level.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "data/Hub.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/reactive/ReleaseList.h"
#include "flow/level/LevelSpawner.h"
#include "profile/PlayerProfile.h"
#include "support/SpaWorld.h"

using Data::Hub;
using Data::Levels::LevelMetaData;
using Profile::PlayerProfile;

namespace {

// SmallLevelJson named `name` with its own completion reward and stage count.
std::string LevelWith(const std::string& name, int reward, int stages) {
  std::string json = testing_support::SmallLevelJson();
  // The replaced text is 11 characters long: the 8 of the name, two quotes and the comma. The new
  // text ends in a comma as well, so the JSON stays valid. If the small level's name changes, find
  // returns npos and replace throws std::out_of_range.
  json.replace(json.find("\"Test Spa\","), 11,
               "\"" + name + "\", \"completionReward\": " + std::to_string(reward) +
                   ", \"stagesPerLevel\": " + std::to_string(stages) + ",");
  return json;
}

// Every hub event of the level flow, as heard, with the counter at the time.
struct Recorder {
  engine::ReleaseList ltt;
  std::vector<std::string> heard;
  std::vector<LevelMetaData> generated;
  std::vector<std::int32_t> counterAtComplete;

  // The handlers capture this, so a Recorder must stay where it was built and not be copied or
  // moved.
  Recorder() {
    ltt.Subscribe(Hub::GameStarted, [this] { heard.push_back("GameStarted"); });
    ltt.Subscribe(Hub::LoadLevel, [this] { heard.push_back("LoadLevel"); });
    ltt.Subscribe(Hub::GenerateLevel, [this](const Data::Levels::LevelData* data) {
      // An event without data is written down as "(none)", so a null pointer shows up as a
      // readable mismatch and not as a crash.
      heard.push_back("GenerateLevel " + (data != nullptr ? data->name : std::string("(none)")));
    });
    ltt.Subscribe(Hub::LevelGenerationCompleted, [this](const LevelMetaData& m) {
      heard.push_back("LevelGenerationCompleted");
      generated.push_back(m);
    });
    ltt.Subscribe(Hub::LevelComplete, [this] {
      heard.push_back("LevelComplete");
      // The counter is read inside the handler, since only its value at that moment shows whether
      // the level was announced before or after the counter advanced.
      counterAtComplete.push_back(PlayerProfile::CurrentLevel());
    });
  }
  void Clear() {
    heard.clear();
    generated.clear();
    counterAtComplete.clear();
  }
};

// Listens from before the boot, as the screens will.
struct ThreeLevelData : ::testing::Test {
  // Members are built in order of declaration, so the recorder must stay above the world or it
  // would miss the boot events. It also outlives the world on teardown.
  Recorder recorder;
  // Each level has its own reward and stage count, so data taken from the wrong level cannot pass
  // unnoticed.
  testing_support::SpaWorld world{{LevelWith("Spa A", 60, 3), LevelWith("Spa B", 70, 4), LevelWith("Spa C", 90, 6)}};
};

}  // namespace

TEST_F(ThreeLevelData, TheBootPressesPlayAndTheFirstLevelIsAnnouncedWithItsAuthoredData) {
  // The test triggers nothing itself, so the whole sequence comes from building the world.
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{"GameStarted", "LoadLevel", "GenerateLevel Spa A",
                                                      "LevelGenerationCompleted"}));
  ASSERT_EQ(recorder.generated.size(), 1u);
  const LevelMetaData& m = recorder.generated[0];
  EXPECT_EQ(m.ActualLevelIndex, 0);
  EXPECT_EQ(m.VisualLevelIndex, 0);
  ASSERT_NE(m.LevelData, nullptr);
  EXPECT_EQ(m.LevelData->CompletionReward(), 60);
  EXPECT_EQ(m.LevelData->StagesPerLevel(), 3);
}

TEST_F(ThreeLevelData, ACounterPastTheListUsesTheLastDataWhileTheShownNumberKeepsCounting) {
  // With three levels the last index is 2. Counter 7 therefore loads index 2, "Spa C", while
  // VisualLevelIndex stays 7.
  struct Case {
    std::int32_t counter;
    std::int32_t actual;
    const char* name;
    std::int32_t reward;
  } cases[] = {{0, 0, "Spa A", 60},
               {1, 1, "Spa B", 70},
               {2, 2, "Spa C", 90},
               {7, 2, "Spa C", 90},
               {PlayerProfile::MaxLevel, 2, "Spa C", 90}};
  for (const Case& c : cases) {
    PlayerProfile::SetCurrentLevel(c.counter);
    // Drops what the boot recorded, so heard[0] is the LoadLevel fired below and heard[1] the
    // GenerateLevel that answers it.
    recorder.Clear();
    SignalExt::Fire(Hub::LoadLevel);
    ASSERT_EQ(recorder.generated.size(), 1u) << c.counter;
    EXPECT_EQ(recorder.heard[1], std::string("GenerateLevel ") + c.name) << c.counter;
    EXPECT_EQ(recorder.generated[0].ActualLevelIndex, c.actual) << c.counter;
    EXPECT_EQ(recorder.generated[0].VisualLevelIndex, c.counter);
    EXPECT_EQ(recorder.generated[0].LevelData->CompletionReward(), c.reward) << c.counter;
  }
}

TEST_F(ThreeLevelData, TwoLoadsWithoutACounterChangeAnnounceTheSameLevelTwice) {
  PlayerProfile::SetCurrentLevel(1);
  recorder.Clear();
  SignalExt::Fire(Hub::LoadLevel);
  SignalExt::Fire(Hub::LoadLevel);
  ASSERT_EQ(recorder.generated.size(), 2u);
  // Compares pointers: both announcements must refer to the same level data, not to equal copies.
  EXPECT_EQ(recorder.generated[0].LevelData, recorder.generated[1].LevelData);
  EXPECT_EQ(recorder.generated[1].VisualLevelIndex, 1);
  EXPECT_EQ(PlayerProfile::CurrentLevel(), 1) << "loading advances nothing";
}

TEST_F(ThreeLevelData, AFullProgressCompletesTheLevelOnceAndAdvancesTheCounterAfterwards) {
  PlayerProfile::SetCurrentLevel(3);
  recorder.Clear();
  // The counter starts at 3, already past the list, and still advances. 0.999 completes nothing,
  // and 1.5 counts as full just like 1.0. Each full report completes a level, so the second 1.0
  // moves the counter from 4 to 5.
  struct Step {
    float progress;
    std::int32_t counterAfter;
    std::size_t completions;
  } steps[] = {{0.5f, 3, 0}, {0.999f, 3, 0}, {1.0f, 4, 1}, {1.0f, 5, 2}, {1.5f, 6, 3}};
  for (const Step& s : steps) {
    SignalExt::Fire(Hub::LevelProgressChanged, s.progress);
    EXPECT_EQ(PlayerProfile::CurrentLevel(), s.counterAfter) << s.progress;
    EXPECT_EQ(recorder.counterAtComplete.size(), s.completions) << s.progress;
  }
  // Every value is one below counterAfter of its step, so the counter moves only after the
  // listeners have been told.
  EXPECT_EQ(recorder.counterAtComplete, (std::vector<std::int32_t>{3, 4, 5})) << "listeners see the completed level";
  EXPECT_TRUE(recorder.generated.empty()) << "completing generates nothing by itself";
}

TEST_F(ThreeLevelData, CompletingTheLastLevelTheCounterCanHoldKeepsItThere) {
  PlayerProfile::SetCurrentLevel(PlayerProfile::MaxLevel);
  SignalExt::Fire(Hub::LevelProgressChanged, 1.0f);
  // One more step would leave the counter's range, so it has to stay at the limit and neither wrap
  // nor restart. The load below shows that the game still works from there.
  EXPECT_EQ(PlayerProfile::CurrentLevel(), PlayerProfile::MaxLevel);
  recorder.Clear();
  SignalExt::Fire(Hub::LoadLevel);
  ASSERT_EQ(recorder.generated.size(), 1u);
  EXPECT_EQ(recorder.generated[0].VisualLevelIndex, PlayerProfile::MaxLevel);
}

TEST(LevelSpawner, TheIndexIsTheCounterHeldInsideTheListAndNoneWithoutLevels) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    std::int32_t level, count, index;
  } cases[] = {{0, 3, 0}, {2, 3, 2}, {3, 3, 2}, {kMax, 3, 2}, {-4, 3, 0}, {0, 0, -1}, {5, 0, -1}, {-1, 0, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(Levels::LevelSpawner::ActualIndex(c.level, c.count), c.index) << c.level << " of " << c.count;
}

TEST(LevelSpawner, WithAnEmptyListItSaysSoAndAnnouncesNothing) {
  // The capture and the recorder come before the world, because the boot already tries to load a
  // level.
  engine::LogCapture log;
  Recorder recorder;
  testing_support::SpaWorld world{{}};
  world.RunSeconds(0.5f);
  SignalExt::Fire(Hub::LoadLevel);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LevelSpawner:: No levels in the level list"));
  // The first LoadLevel belongs to the boot and the second to the Fire above. Neither is followed
  // by GenerateLevel, so the spawner stops before it announces anything.
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{"GameStarted", "LoadLevel", "LoadLevel"}));
  EXPECT_TRUE(recorder.generated.empty());
}

TEST(LevelSpawner, ASpawnerWithoutAListSaysSoAndAnnouncesNothing) {
  engine::LogCapture log;
  // Subscribed before the spawner exists, so that GameStarted can be noted ahead of the LoadLevel
  // the spawner raises in answer to it.
  Recorder recorder;
  // There is no SpaWorld here, only a bare spawner in the current scene, so the LoadLevel heard
  // below is its own reply to GameStarted.
  engine::SceneObject* o = engine::Scene::Current().CreateObject("Spawner");
  o->AddComponent<Levels::LevelSpawner>();
  SignalExt::Fire(Hub::GameStarted);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{"GameStarted", "LoadLevel"}));
}

TEST(LevelSpawner, ItsSubscriptionsEndWithIt) {
  Recorder recorder;
  testing_support::SpaWorld world{{LevelWith("Spa A", 60, 3)}};
  engine::Scene::Current().Destroy(world.Find("Level Spawner"));
  world.RunFrame();
  // Cleared after the spawner is gone, so that whatever is heard from here on comes from the two
  // events fired below.
  recorder.Clear();
  SignalExt::Fire(Hub::GameStarted);
  SignalExt::Fire(Hub::LevelProgressChanged, 1.0f);
  // GameStarted no longer leads to LoadLevel, and the full progress neither raises LevelComplete
  // nor moves the counter from 0.
  EXPECT_EQ(recorder.heard, std::vector<std::string>{"GameStarted"});
  EXPECT_EQ(PlayerProfile::CurrentLevel(), 0);
}
