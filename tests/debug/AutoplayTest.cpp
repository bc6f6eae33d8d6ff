// The self-playing player on the shipped first level: it must earn, buy and
// keep the spa flowing, through real taps only.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <vector>

#include <nlohmann/json.hpp>

#include "data/Hub.h"
#include "debug/Autoplay.h"
#include "debug/TapScript.h"
#include "debug/RunReport.h"
#include "flow/screens/FailScreen.h"
#include "flow/screens/GameScreen.h"
#include "flow/screens/LobbyScreen.h"
#include "profile/PlayerProfile.h"
#include "spa/LevelManager.h"
#include "spa/Seats.h"
#include "spa/Tables.h"
#include "support/SpaWorld.h"
#include "ui/RateUsScreen.h"

using namespace Spa;

namespace {
// A file that cannot be opened gives an empty string rather than an error here, so a wrong path
// shows up later, when the world is built from the text.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

TEST(Autoplay, PlaysTheFirstLevelEarningBuyingAndFinishingThroughTaps) {
  testing_support::SpaWorld world({ReadText(std::string(SPA_CONTENT_DIR) + "/levels/01-morning-dew.json")}, 7);
  // The report starts before the player does, so no tap or coin of the run is missed.
  Debug::RunReport::Start();
  Debug::Autoplay::Start();
  // This is ten minutes of game time; the counts below are lower bounds, not exact results, so
  // tuning the game does not break them at once.
  world.RunSeconds(600.0f);

  EXPECT_GT(Debug::RunReport::VisitorsServed(), 20);
  EXPECT_GT(Debug::Autoplay::TapsMade(), 40);
  const auto& finishes = Debug::RunReport::Finishes();
  // At least one finish is needed here, since the first and last entries are read below.
  ASSERT_GE(finishes.size(), 1u) << "a player can reach every price of the first level and finish it by playing";
  EXPECT_EQ(finishes[0].index, 0);
  EXPECT_EQ(finishes[0].name, "Morning Dew");
  // The counter starts at 0 and each finish moves it on by one, so after two finishes it must read
  // 2.
  EXPECT_EQ(Profile::PlayerProfile::CurrentLevel(), static_cast<std::int32_t>(finishes.size()));

  std::int64_t spent = 0;
  std::size_t boughtSinceLastFinish = 0;
  for (const auto& p : Debug::RunReport::Purchases()) {
    spent += p.price;
    // Purchases made before the last finish belong to a layout that is gone; they still count as
    // spent, but not towards the places unlocked now.
    if (p.time > finishes.back().time) ++boughtSinceLastFinish;
  }
  // Level prices are kept apart from the purchases, so they are added here. Buying out the first
  // level costs 290 for seats and 640 for tables, and with its price of 600 that makes 1530.
  for (const auto& f : finishes) spent += f.price;
  // Every coin is accounted for, the level prices too: earned - spent = balance.
  std::string json = Debug::RunReport::ToJson();
  // Stores the report with the test's results, so it can be read after a passing run too.
  RecordProperty("report", json);
  EXPECT_EQ(Debug::RunReport::CoinsSpent(), spent) << json;
  // This holds without a starting balance because the run begins with no coins: 1700 earned and
  // 1530 spent must leave 170.
  EXPECT_EQ(Debug::RunReport::CoinsEarned() - spent, Profile::PlayerProfile::SoftCurrency());
  // The two free places make 2 when nothing has been bought since the last finish; one seat and
  // two tables bought after it make 5.
  EXPECT_EQ(Seats::Instance()->GetUnlockedIndex() + Tables::Instance()->GetUnlockedIndex(),
            2 + static_cast<int>(boughtSinceLastFinish))
      << "a finished level's layout starts again from its free places";
  EXPECT_EQ(Profile::PlayerProfile::UnlockedSeatsIndex(), Seats::Instance()->GetUnlockedIndex()) << "counts saved";
}

TEST(RunReport, TheLowestBalanceIsTheLowestTheRunSawNotTheLast) {
  testing_support::SpaWorld world({testing_support::SmallLevelJson()});
  // Set before the report starts, so 70 is the first balance it sees and its lowest until a
  // smaller one comes.
  Profile::PlayerProfile::SetSoftCurrency(70);
  Debug::RunReport::Start();
  EXPECT_EQ(Debug::RunReport::LowestBalance(), 70);
  Profile::PlayerProfile::SetSoftCurrency(20);
  // Rising to 500 afterwards tells the two readings apart: a report that kept the last balance
  // would say 500, not 20.
  Profile::PlayerProfile::SetSoftCurrency(500);
  EXPECT_EQ(Debug::RunReport::LowestBalance(), 20);
  // The search is on plain text, so it also depends on the single space after the colon.
  EXPECT_NE(Debug::RunReport::ToJson().find("\"lowestBalance\": 20"), std::string::npos);
}

// A finish interrupted by a failed level, played by a script: one payment,
// the next layout on screen, and every coin of the run accounted for,
// the debug console's and the win screen's included.
TEST(RunReport, AnInterruptedFinishIsReportedOnceWithTheNextLayoutShownAndTheCoinsAddUp) {
  std::string second = testing_support::SmallLevelJson();
  // Both names have eight characters and nothing else changes, so the name alone tells the two
  // layouts apart. If the name were missing from the text, replace would throw.
  second.replace(second.find("Test Spa"), 8, "Next Spa");
  testing_support::SpaWorld world({testing_support::SmallLevelJson(), second});
  // A starting balance other than zero makes the sum at the end compare the change in balance, not
  // the balance itself.
  Profile::PlayerProfile::SetSoftCurrency(40);
  Debug::RunReport::Start();
  Debug::TapScript script;
  std::string error;
  // Finish is tapped twice, at 2.5 and at 8.0, with the failed level and the retry between. The
  // first tap is cut short, and the second must not pay again or skip a layout.
  ASSERT_TRUE(Debug::TapScript::Parse("interrupted.txt",
                                      "1.0 debug AddThousandSoftCurrency\n"
                                      "1.0 debug RemoveSoftCurrency\n"
                                      "1.5 tap @Table Unlock\n"
                                      "2.5 tap @Finish\n"
                                      "3.5 debug FailLevel\n"
                                      "7.0 tap @Retry\n"
                                      "7.5 debug AddThousandSoftCurrency\n"
                                      "8.0 tap @Finish\n"
                                      "8.5 debug RemoveThousandSoftCurrency\n"
                                      "8.5 debug RemoveThousandSoftCurrency\n"
                                      "9.0 debug AddHundredSoftCurrency\n",
                                      script, error))
      << error;
  script.Start();
  // Runs past the last entry at 9.0, so its coins are in the report as well.
  world.RunSeconds(10.0f);
  // Two taps on Finish must give one entry. The test stops here otherwise, because the entry is
  // read next.
  ASSERT_EQ(Debug::RunReport::Finishes().size(), 1u) << Debug::RunReport::ToJson();
  EXPECT_EQ(Debug::RunReport::Finishes()[0].price, 300);
  EXPECT_EQ(Profile::PlayerProfile::CurrentLevel(), 1);
  const auto report = nlohmann::json::parse(Debug::RunReport::ToJson());
  EXPECT_EQ(report["levelShown"], 1) << "the next layout";
  // Checks the scene itself, so a report that merely repeats the level counter cannot pass for the
  // layout really being shown.
  EXPECT_EQ(LevelManager::Instance()->currentLevel->sceneObject()->GetName(), "Next Spa");
  // The last removals ask for more than the balance holds: only what the
  // balance really moved by may count.
  EXPECT_EQ(report["coinsEarned"].get<std::int64_t>() - report["coinsSpent"].get<std::int64_t>() +
                report["winRewards"].get<std::int64_t>() + report["debugCurrency"].get<std::int64_t>(),
            report["finalBalance"].get<std::int64_t>() - report["startBalance"].get<std::int64_t>())
      << report.dump(2);
}

// A win moves the level counter on and leaves the layout on screen.
TEST(RunReport, TheLevelShownIsTheLayoutOnScreenNotTheCounter) {
  std::string second = testing_support::SmallLevelJson();
  second.replace(second.find("Test Spa"), 8, "Next Spa");
  testing_support::SpaWorld world({testing_support::SmallLevelJson(), second});
  Debug::RunReport::Start();
  // Full progress counts as a win without playing the level or paying its price, so no finish
  // swaps the layout.
  SignalExt::Fire(Data::Hub::LevelProgressChanged, 1.0f);
  world.RunFrame();
  ASSERT_EQ(Profile::PlayerProfile::CurrentLevel(), 1);
  // The counter has moved to 1 by now, so a report that copied it would give 1 here.
  EXPECT_EQ(nlohmann::json::parse(Debug::RunReport::ToJson())["levelShown"], 0);
}

TEST(Autoplay, AnswersAnAutomaticRateUsPromptWithACancelAndPlaysOn) {
  testing_support::SpaWorld world({testing_support::SmallLevelJson()});
  Profile::PlayerProfile::SetTotalSessionsPlayed(5);  // the prompt may show
  std::vector<Data::Analytics::RateUsTrackData> reports;
  auto listen = Data::Hub::TrackRateUs.Subscribe([&](const Data::Analytics::RateUsTrackData& d) { reports.push_back(d); });
  world.RunFrame();
  Debug::Autoplay::Start();
  // Autoplay is already running when the prompt is asked for, as it would be in a long run.
  SignalExt::Fire(Data::Hub::ShowRateUs, Data::RateUs::RateUsRequest{false, true});
  auto* prompt = world.Get<UI::RateUs::RateUsScreen>("Rate Us Prompt");
  // No frame has run since the signal, so the prompt opens while the signal is being sent. Seeing
  // it open here gives meaning to the later check that it is closed.
  ASSERT_TRUE(prompt->_root->activeSelf());
  world.RunSeconds(3.0f);
  EXPECT_FALSE(prompt->_root->activeSelf());
  // One prompt must give one report; repeated taps on the cancel button would show up as more.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].RateResult, 0) << "a cancel, never a rating";
  EXPECT_EQ(reports[0].ShowReason, "auto_condition_met");
  // A first cancel is remembered as just that and does not count as a refusal for good.
  EXPECT_TRUE(Profile::PlayerProfile::RateUsData().RateUsFirstCancel);
  EXPECT_FALSE(Profile::PlayerProfile::RateUsData().RateUsDeniedCompletely);
}

TEST(TapScript, NamedTapsReachWidgetsOnTheScreenLayer) {
  testing_support::SpaWorld world({testing_support::SmallLevelJson()});
  const std::string file = world.DataDir() + "/taps.txt";
  // The half second between the taps gives the panel time to open before its switch is tapped. The
  // stream closes at the end of the statement, so the script is on disk before it is loaded.
  std::ofstream(file) << "0.1 tap @Settings\n0.6 tap @SoundToggle\n";
  Debug::TapScript script;
  std::string error;
  ASSERT_TRUE(Debug::TapScript::Load(file, script, error)) << error;
  script.Start();
  world.RunSeconds(1.0f);
  EXPECT_TRUE(Profile::PlayerProfile::SoundDisabled()) << "the script opened the panel and tapped the switch";
}

// A self-played run keeps playing through the screens: Play in the lobby,
// Continue after a win, Retry after a failure.
TEST(Autoplay, PressesPlayThenContinuesAfterAWinAndRetriesAfterAFailure) {
  testing_support::SpaWorld world({testing_support::SmallLevelJson()}, 1, testing_support::StartIn::Lobby);
  engine::ReleaseList ltt;
  int loads = 0;
  // Subscribed before the player starts, so its very first press of Play is counted; each later
  // step must add exactly one load.
  ltt.Subscribe(Data::Hub::LoadLevel, [&] { ++loads; });
  auto* hud = world.Get<UI::Screens::GameScreen>("Game Screen");
  ASSERT_NE(hud, nullptr);
  Debug::Autoplay::Start();
  world.RunSeconds(1.0f);
  EXPECT_FALSE(world.Get<UI::Screens::LobbyScreen>("Lobby Screen")->IsActive());
  EXPECT_TRUE(hud->IsActive());
  EXPECT_EQ(loads, 1);

  SignalExt::Fire(Data::Hub::LevelProgressChanged, 1.0f);
  // The game screen hides while the signal is being sent, before any frame runs, so seeing it
  // active again later proves that Continue was pressed.
  EXPECT_FALSE(hud->IsActive());
  world.RunSeconds(3.0f);
  EXPECT_EQ(loads, 2) << "continued to the next level";
  EXPECT_TRUE(hud->IsActive());
  // The world was given a single level, yet the counter goes on to 1: it counts levels won and is
  // not held to the list.
  EXPECT_EQ(Profile::PlayerProfile::CurrentLevel(), 1);

  SignalExt::Fire(Data::Hub::LevelFailed);
  world.RunSeconds(1.0f);
  // The retry loads through the same signal as Play and Continue, so the count goes from 2 to 3.
  EXPECT_EQ(loads, 3) << "retried";
  EXPECT_TRUE(hud->IsActive());
  EXPECT_FALSE(world.Get<UI::Screens::FailScreen>("Fail Screen")->IsActive());
}
