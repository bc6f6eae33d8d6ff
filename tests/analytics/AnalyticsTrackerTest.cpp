// The analytics tracker between the hub and its senders: the session
// counters, what each report carries (progress, play time, numbers), the
// independence from the order of subscription, and a failing sender.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/AnalyticsTracker.h"
#include "data/Hub.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/frame/Runtime.h"
#include "profile/PlayerProfile.h"

using Analytics::AnalyticsTracker;
using Data::Analytics::LevelAnalyticsData;
using Profile::PlayerProfile;

namespace {

// Stands in for an analytics backend and keeps the reports in arrival order, so a test can check
// how many came as well as what they carried.
struct Recorder : Analytics::EventSenderAnalytics {
  ENGINE_COMPONENT(Recorder)
 public:
  std::vector<LevelAnalyticsData> starts, finishes;
  std::vector<Data::Analytics::RateUsTrackData> rates;
  // Makes SendLevelFinish throw before it records, so a failed report leaves finishes unchanged.
  // Starts and rate-us reports are still recorded.
  bool failFinish = false;
  void SendLevelStart(LevelAnalyticsData d) override { starts.push_back(d); }
  void SendLevelFinish(LevelAnalyticsData d) override {
    if (failFinish) throw std::runtime_error("backend is down");
    finishes.push_back(d);
  }
  void SendRateUs(Data::Analytics::RateUsTrackData d) override { rates.push_back(d); }

 protected:
  void Init() override {}
};

struct TrackerTest : ::testing::Test {
  AnalyticsTracker* tracker = nullptr;
  // Non-owning, in creation order. Make only appends, so a test that builds a second tracker in a
  // new world clears the list first; otherwise senders[0] would still point at the recorder of the
  // earlier world.
  std::vector<Recorder*> senders;

  // Puts the tracker on one object and each sender on a child of it, named from "Sender 1" up; the
  // failing-sender test looks for such a name in the log. With 0 the tracker's sender list stays
  // empty.
  void Make(int senderCount) {
    engine::SceneObject* o = engine::Scene::Current().CreateObject("Analytics");
    tracker = o->AddComponent<AnalyticsTracker>();
    for (int i = 0; i < senderCount; ++i) {
      auto* r = engine::Scene::Current().CreateObject("Sender " + std::to_string(i + 1), o)->AddComponent<Recorder>();
      senders.push_back(r);
      tracker->_analytics.emplace_back(r);
    }
  }
  // Gives both indices the same number and passes no level data. Tests that check a level name
  // fire the signal themselves with an asset.
  static void Generate(std::int32_t actualIndex) {
    SignalExt::Fire(Data::Hub::LevelGenerationCompleted, Data::Levels::LevelMetaData{actualIndex, actualIndex, nullptr});
  }
  static void RunSeconds(double seconds) {
    // Each frame lasts 0.1 s. Rounding, rather than cutting, keeps the frame count right when the
    // product lands just beside a whole number: 95.9 s gives 959 frames.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 10)); ++i) engine::Runtime::Get().RunFrame(0.1f);
  }
};

TEST(AnalyticsProgress, PercentIsRoundedUpWithoutFloatStepNoise) {
  // The debug button raises progress in float steps of 0.05.
  auto steps = [](int n) {
    // Adds repeatedly instead of multiplying, so that the rounding error of each float step stays
    // in the result.
    float p = 0.0f;
    for (int i = 0; i < n; ++i) p += 0.05f;
    return p;
  };
  struct Case {
    float progress;
    std::int32_t percent;
  };
  // Three steps land a hair above 0.15, where a bare round-up of the percentage would give 16
  // instead of 15. Real fractions must still go up: 0.555 is 55.5 percent and gives 56, 0.011
  // gives 2. Values outside 0 to 1 are clamped, and not-a-number counts as 0.
  const std::vector<Case> cases = {
      {0.0f, 0},       {steps(1), 5},    {steps(3), 15},  {steps(7), 35},   {steps(20), 100},
      {0.555f, 56},    {0.011f, 2},      {1.0f, 100},     {1.5f, 100},      {-0.2f, 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case c : cases) {
    EXPECT_EQ(AnalyticsTracker::ProgressPercent(c.progress), c.percent) << c.progress;
  }
}

TEST_F(TrackerTest, EachLoadLevelCountsBothSessionCountersAndNothingElse) {
  Make(0);
  Data::RateUs::RateUsData before;
  before.RateUsFirstCancel = true;
  before.RateUsLevels = 4;
  before.RateUsSessionsPlayed = 9;
  before.LastCancelTime = -77;
  PlayerProfile::SetRateUsData(before);
  PlayerProfile::SetTotalSessionsPlayed(2);
  engine::LogCapture log;
  SignalExt::Fire(Data::Hub::LoadLevel);
  SignalExt::Fire(Data::Hub::LoadLevel);
  EXPECT_EQ(PlayerProfile::TotalSessionsPlayed(), 4);
  // Two loads take the rate-us sessions from 9 to 11 and the total from 2 to 4. Comparing the
  // whole record checks that the load left the other rate-us fields as they were set.
  Data::RateUs::RateUsData expected = before;
  expected.RateUsSessionsPlayed = 11;
  EXPECT_EQ(PlayerProfile::RateUsData(), expected);
  Generate(0);
  SignalExt::Fire(Data::Hub::LevelComplete);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "an empty sender list sends and logs nothing";
}

TEST_F(TrackerTest, TheLevelStartCarriesTheNewSessionCountWhicheverListenerComesFirst) {
  for (const bool spawnerFirst : {true, false}) {
    SCOPED_TRACE(spawnerFirst ? "spawner subscribed first" : "tracker subscribed first");
    // Each pass gets a world of its own, so the counters start over and both passes can expect
    // sessions 1 and 2.
    engine::World world;
    engine::World::Scope current(world);
    // The level spawner answers LoadLevel by generating the level.
    auto spawn = [] { Generate(2); };
    // Declared after the world and its scope, so it is destroyed before them, while that world is
    // still current.
    engine::Subscription spawner;
    if (spawnerFirst) spawner = Data::Hub::LoadLevel.Subscribe(spawn);
    senders.clear();
    Make(1);
    if (!spawnerFirst) spawner = Data::Hub::LoadLevel.Subscribe(spawn);
    // The spawner generates the level inside this delivery. Even when it hears LoadLevel ahead of
    // the tracker, the start it causes must already carry the raised session count, "1" here and
    // "2" for the next load.
    SignalExt::Fire(Data::Hub::LoadLevel);
    SignalExt::Fire(Data::Hub::LoadLevel);
    EXPECT_EQ(PlayerProfile::TotalSessionsPlayed(), 2);
    EXPECT_EQ(PlayerProfile::RateUsData().RateUsSessionsPlayed, 2);
    // A fatal check, because the lines below index both entries.
    ASSERT_EQ(senders[0]->starts.size(), 2u);
    EXPECT_EQ(senders[0]->starts[0].TotalSessionsPlayed, "1");
    EXPECT_EQ(senders[0]->starts[1].TotalSessionsPlayed, "2");
    EXPECT_EQ(senders[0]->starts[0].LevelNumber, "3") << "ActualLevelIndex 2";
    EXPECT_FALSE(senders[0]->starts[0].CompletionResult || senders[0]->starts[0].PlayTime ||
                 senders[0]->starts[0].Progress)
        << "a start leaves the finish fields empty";
  }
}

// The level spawner raises the win inside the delivery of the progress that
// completes the level; whether the tracker hears that progress before or
// after it, the win reports it.
TEST_F(TrackerTest, AWinRaisedInsideAProgressReportCarriesThatProgressWhicheverListenerComesFirst) {
  for (const bool spawnerFirst : {true, false}) {
    SCOPED_TRACE(spawnerFirst ? "spawner subscribed first" : "tracker subscribed first");
    engine::World world;
    engine::World::Scope current(world);
    auto spawn = [](float p) {
      if (p >= 1.0f) SignalExt::Fire(Data::Hub::LevelComplete);
    };
    engine::Subscription spawner;
    if (spawnerFirst) spawner = Data::Hub::LevelProgressChanged.Subscribe(spawn);
    senders.clear();
    Make(1);
    if (!spawnerFirst) spawner = Data::Hub::LevelProgressChanged.Subscribe(spawn);
    Generate(0);
    // Only 1.0 reaches the spawner's threshold, so one win is expected. The 0.95 just before it
    // exposes a stale value: a win that carried the previous progress would report 95 instead of
    // 100.
    for (float p : {0.5f, 0.95f, 1.0f}) SignalExt::Fire(Data::Hub::LevelProgressChanged, p);
    ASSERT_EQ(senders[0]->finishes.size(), 1u);
    EXPECT_EQ(senders[0]->finishes[0].CompletionResult, "win");
    EXPECT_EQ(senders[0]->finishes[0].Progress, "100");
    // A win raised on its own, outside any progress report, is reported at once.
    SignalExt::Fire(Data::Hub::LevelComplete);
    EXPECT_EQ(senders[0]->finishes.size(), 2u);
  }
}

// The level data follows the counter, which a win advances while the layout
// stays; the reports name the layout on screen.
TEST_F(TrackerTest, ReportsNameTheLevelOnScreenBeforeItsData) {
  Make(1);
  Data::Levels::LevelData asset;
  asset.name = "Cedar Court";
  std::string onScreen = "Morning Dew";
  // Captures the string by reference, so clearing it below changes the tracker's answer between
  // the start and the finish.
  tracker->_levelNameOnScreen = [&onScreen] { return onScreen; };
  SignalExt::Fire(Data::Hub::LevelGenerationCompleted, Data::Levels::LevelMetaData{1, 1, &asset});
  onScreen.clear();  // nothing on screen: the data names it
  SignalExt::Fire(Data::Hub::LevelFailed);
  ASSERT_EQ(senders[0]->starts.size(), 1u);
  ASSERT_EQ(senders[0]->finishes.size(), 1u);
  EXPECT_EQ(senders[0]->starts[0].LevelName, "Morning Dew");
  EXPECT_EQ(senders[0]->finishes[0].LevelName, "Cedar Court");
}

TEST_F(TrackerTest, AFinishReportsTheProgressOfItsOwnLevelAndTheWholeSecondsPlayed) {
  Make(1);
  Data::Levels::LevelData asset;
  asset.name = "Lagoon";
  SignalExt::Fire(Data::Hub::LevelGenerationCompleted, Data::Levels::LevelMetaData{0, 0, &asset});
  // Progress goes 0.05, 0.10, 0.15, and the finish must carry the last of these, as "15".
  for (int i = 0; i < 3; ++i) SignalExt::Fire(Data::Hub::LevelProgressChanged, 0.05f * static_cast<float>(i + 1));
  // Play time is cut to whole seconds, not rounded: 95.9 is reported as "95".
  RunSeconds(95.9);
  SignalExt::Fire(Data::Hub::LevelComplete);
  ASSERT_EQ(senders[0]->finishes.size(), 1u);
  const LevelAnalyticsData& win = senders[0]->finishes[0];
  EXPECT_EQ(win.CompletionResult, "win");
  EXPECT_EQ(win.Progress, "15");
  EXPECT_EQ(win.PlayTime, "95");
  EXPECT_EQ(win.LevelName, "Lagoon");
  EXPECT_EQ(win.LevelNumber, "1");

  // The next level starts at 0: failing it at once must not report 15.
  Generate(1);
  // No frame runs between the generation and this failure, so the play time must be back at "0" as
  // well.
  SignalExt::Fire(Data::Hub::LevelFailed);
  ASSERT_EQ(senders[0]->finishes.size(), 2u);
  EXPECT_EQ(senders[0]->finishes[1].CompletionResult, "fail");
  EXPECT_EQ(senders[0]->finishes[1].Progress, "0");
  EXPECT_EQ(senders[0]->finishes[1].PlayTime, "0");
}

TEST_F(TrackerTest, PlayTimeLeavesOutPausesAndTimeWithoutFocus) {
  Make(1);
  Generate(0);
  RunSeconds(10);
  engine::Application::PauseChanged().OnNext(true);
  RunSeconds(30);
  // Focus is lost before the pause ends, so lifting the pause alone must not restart the count.
  // Only the first 10 s and the last 5 s are played, which gives 15; counting again from the end
  // of the pause would give 35.
  engine::Application::FocusChanged().OnNext(false);  // overlapping the pause
  engine::Application::PauseChanged().OnNext(false);
  RunSeconds(20);
  engine::Application::FocusChanged().OnNext(true);
  RunSeconds(5);
  SignalExt::Fire(Data::Hub::LevelComplete);
  ASSERT_EQ(senders[0]->finishes.size(), 1u);
  EXPECT_EQ(senders[0]->finishes[0].PlayTime, "15");
}

TEST_F(TrackerTest, AFailingSenderCostsOnlyItsOwnReportWithOneErrorLine) {
  Make(3);
  // The middle sender fails, so the checks cover one sender before it and one after it.
  senders[1]->failFinish = true;
  Generate(0);
  // Capturing starts after the level was generated, so the single expected error can only come
  // from the win.
  engine::LogCapture log;
  SignalExt::Fire(Data::Hub::LevelComplete);
  EXPECT_EQ(senders[0]->finishes.size(), 1u);
  EXPECT_EQ(senders[2]->finishes.size(), 1u);
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
  const std::string& line = log.Entries().back().message;
  EXPECT_NE(line.find("AnalyticsTracker:: (Analytics) :: Failed to SendLevelComplete to Sender 2"), std::string::npos)
      << line;
  EXPECT_NE(line.find("Error: backend is down"), std::string::npos) << line;
  // A failure does not drop the sender: a later report of another kind reaches all three,
  // including the one that threw.
  SignalExt::Fire(Data::Hub::TrackRateUs, Data::Analytics::RateUsTrackData{"user_action", 3});
  for (Recorder* r : senders) {
    ASSERT_EQ(r->rates.size(), 1u);
    EXPECT_EQ(r->rates[0].RateResult, 3);
  }
}

}  // namespace
