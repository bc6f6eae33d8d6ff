// The self-playing player on the shipped first level: it must earn, buy and
// keep the spa flowing, through real taps only.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/Hub.h"
#include "debug/Autoplay.h"
#include "debug/RunReport.h"
#include "flow/FailScreen.h"
#include "flow/GameScreen.h"
#include "flow/LobbyScreen.h"
#include "profile/PlayerProfile.h"
#include "spa/Seats.h"
#include "spa/Tables.h"
#include "support/SpaWorld.h"

using namespace Spa;

namespace {
// Lets the self-player run a simulated spa and compares independent records of the run: the
// report's totals, the saved profile, and the state of the places and screens. The world is built
// first, then the report or the player is started, and RunSeconds drives the frames. The long test
// balances the money over 600 simulated seconds; the others use a small level for the lowest
// balance and for the route through lobby, win and failure.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

TEST(Autoplay, PlaysTheFirstLevelEarningBuyingAndFinishingThroughTaps) {
  testing_support::SpaWorld world({ReadText(std::string(SPA_CONTENT_DIR) + "/levels/01-morning-dew.json")}, 7);
  Debug::RunReport::Start();
  Debug::Autoplay::Start();
  world.RunSeconds(600.0f);

  EXPECT_GT(Debug::RunReport::VisitorsServed(), 20);
  EXPECT_GT(Debug::Autoplay::TapsMade(), 40);
  const auto& finishes = Debug::RunReport::Finishes();
  // Must stop the test when it fails, because the first and last finishes are read below.
  ASSERT_GE(finishes.size(), 1u) << "a player can reach every price of the first level and finish it by playing";
  EXPECT_EQ(finishes[0].index, 0);
  EXPECT_EQ(finishes[0].name, "Morning Dew");
  // Levels count from 0 and each finish moves on by one, so the saved index equals the number of
  // finishes.
  EXPECT_EQ(Profile::PlayerProfile::CurrentLevel(), static_cast<std::int32_t>(finishes.size()));

  std::int64_t spent = 0;
  std::size_t boughtSinceLastFinish = 0;
  for (const auto& p : Debug::RunReport::Purchases()) {
    spent += p.price;
    // Purchases made before the last finish belong to a layout that has since been reset, so they
    // must not count towards the places open now.
    if (p.time > finishes.back().time) ++boughtSinceLastFinish;
  }
  // Level prices are kept with the finishes and not among the purchases, so they are added
  // separately.
  for (const auto& f : finishes) spent += f.price;
  // Every coin is accounted for, the level prices too: earned - spent = balance.
  std::string json = Debug::RunReport::ToJson();
  RecordProperty("report", json);
  EXPECT_EQ(Debug::RunReport::CoinsSpent(), spent) << json;
  // Holds only because the world starts with a balance of zero.
  EXPECT_EQ(Debug::RunReport::CoinsEarned() - spent, Profile::PlayerProfile::SoftCurrency());
  // Each purchase raises one of the two indexes by one from a starting sum of 2, so three
  // purchases since the last finish would give 5.
  EXPECT_EQ(Seats::Instance()->GetUnlockedIndex() + Tables::Instance()->GetUnlockedIndex(),
            2 + static_cast<int>(boughtSinceLastFinish))
      << "a finished level's layout starts again from its free places";
  EXPECT_EQ(Profile::PlayerProfile::UnlockedSeatsIndex(), Seats::Instance()->GetUnlockedIndex()) << "counts saved";
}

TEST(RunReport, TheLowestBalanceIsTheLowestTheRunSawNotTheLast) {
  testing_support::SpaWorld world({testing_support::SmallLevelJson()});
  // Set before the report starts, so that 70 is its opening low.
  Profile::PlayerProfile::SetSoftCurrency(70);
  Debug::RunReport::Start();
  EXPECT_EQ(Debug::RunReport::LowestBalance(), 70);
  Profile::PlayerProfile::SetSoftCurrency(20);
  Profile::PlayerProfile::SetSoftCurrency(500);
  EXPECT_EQ(Debug::RunReport::LowestBalance(), 20);
  EXPECT_NE(Debug::RunReport::ToJson().find("\"lowestBalance\": 20"), std::string::npos);
}

// A self-played run keeps playing through the screens: Play in the lobby,
// Continue after a win, Retry after a failure.
TEST(Autoplay, PressesPlayThenContinuesAfterAWinAndRetriesAfterAFailure) {
  testing_support::SpaWorld world({testing_support::SmallLevelJson()}, 1, testing_support::StartIn::Lobby);
  engine::ReleaseList ltt;
  int loads = 0;
  // Subscribed before the self-player starts, so that the load caused by pressing Play is counted
  // too.
  ltt.Subscribe(Data::Hub::LoadLevel, [&] { ++loads; });
  auto* hud = world.Get<UI::Screens::GameScreen>("Game Screen");
  ASSERT_NE(hud, nullptr);
  Debug::Autoplay::Start();
  world.RunSeconds(1.0f);
  EXPECT_FALSE(world.Get<UI::Screens::LobbyScreen>("Lobby Screen")->IsActive());
  EXPECT_TRUE(hud->IsActive());
  EXPECT_EQ(loads, 1);

  SignalExt::Fire(Data::Hub::LevelProgressChanged, 1.0f);
  // The screen has to close inside the raise itself, as no frame has run since.
  EXPECT_FALSE(hud->IsActive());
  // Gives the self-player time to press Continue; the second load is the proof that it did.
  world.RunSeconds(3.0f);
  EXPECT_EQ(loads, 2) << "continued to the next level";
  EXPECT_TRUE(hud->IsActive());
  EXPECT_EQ(Profile::PlayerProfile::CurrentLevel(), 1);

  SignalExt::Fire(Data::Hub::LevelFailed);
  world.RunSeconds(1.0f);
  EXPECT_EQ(loads, 3) << "retried";
  EXPECT_TRUE(hud->IsActive());
  EXPECT_FALSE(world.Get<UI::Screens::FailScreen>("Fail Screen")->IsActive());
}
