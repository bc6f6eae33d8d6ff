// The session flow as a player meets it, on a real headless spa: the lobby
// first, Play, the HUD, the win and fail screens and their buttons, pressed
// through the real hit test.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "data/Hub.h"
#include "debug/ObjectLookup.h"
#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIText.h"
#include "engine/world/World.h"
#include "flow/screens/FailScreen.h"
#include "flow/screens/GameScreen.h"
#include "flow/screens/LobbyScreen.h"
#include "flow/coins/FlightCoinFX.h"
#include "flow/coins/SoftCurrencyPanel.h"
#include "flow/screens/SplashScreenBlocker.h"
#include "flow/screens/WinScreen.h"
#include "profile/PlayerProfile.h"
#include "spa/LevelManager.h"
#include "spa/LevelText.h"
#include "spa/Tables.h"
#include "tweening/ABCanvasFader.h"
#include "support/SpaWorld.h"

using Data::Hub;
using testing_support::SpaWorld;
using testing_support::StartIn;
using namespace UI::Screens;

namespace {

bool Shown(SpaWorld& world, const std::string& content) {
  engine::SceneObject* o = world.Find(content);
  return o != nullptr && o->activeInHierarchy();
}

std::string TextOf(SpaWorld& world, const std::string& name) {
  auto* text = world.Get<engine::UIText>(name);
  return text != nullptr ? text->text : "<missing " + name + ">";
}

// Every hub event of the session flow, in the order raised, with the frame.
struct FlowLog {
  engine::ReleaseList ltt;
  std::vector<std::string> events;
  std::vector<std::int64_t> frames;
  FlowLog() {
    auto add = [this](const char* name) {
      events.emplace_back(name);
      frames.push_back(engine::Time::frameCount());
    };
    ltt.Subscribe(Hub::GameStarted, [add] { add("GameStarted"); });
    ltt.Subscribe(Hub::LoadLevel, [add] { add("LoadLevel"); });
    ltt.Subscribe(Hub::GenerateLevel, [add](const Data::Levels::LevelData*) { add("GenerateLevel"); });
    ltt.Subscribe(Hub::LevelGenerationCompleted, [add](const Data::Levels::LevelMetaData&) { add("Generated"); });
    ltt.Subscribe(Hub::LevelComplete, [add] { add("LevelComplete"); });
    ltt.Subscribe(Hub::ShowRateUs, [add](const Data::RateUs::RateUsRequest&) { add("ShowRateUs"); });
  }
  int Count(const std::string& name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }
};

struct Screens : ::testing::Test {
  SpaWorld world{{testing_support::SmallLevelJson()}, 1, StartIn::Lobby};
  FlowLog log;

  void Win() {
    SignalExt::Fire(Hub::LevelProgressChanged, 1.0f);
    world.RunSeconds(0.5f);  // the fade in
  }
};

}  // namespace

TEST_F(Screens, TheLobbyShowsAtStartAndPlayStartsTheLevelInOneRaise) {
  world.RunFrame();
  EXPECT_TRUE(Shown(world, "Lobby"));
  EXPECT_FALSE(Shown(world, "HUD"));
  EXPECT_FALSE(Shown(world, "Win"));
  EXPECT_FALSE(Shown(world, "Fail"));
  world.PressPlay();
  // Nested deliveries: this log hears each stream after the spawner's own
  // listener has raised the next one, so the innermost comes first.
  ASSERT_EQ(log.events, (std::vector<std::string>{"GenerateLevel", "Generated", "LoadLevel", "GameStarted"}));
  EXPECT_EQ(log.frames.front(), log.frames.back()) << "one raise, one frame";
  EXPECT_FALSE(Shown(world, "Lobby"));
  world.RunSeconds(0.5f);
  EXPECT_TRUE(Shown(world, "HUD"));
  EXPECT_FLOAT_EQ(world.Get<engine::UIGroup>("HUD")->alpha, 1.0f);
  EXPECT_EQ(TextOf(world, "Current Level"), "1");
  EXPECT_EQ(TextOf(world, "Next Level"), "2");
  // The lobby's click blocker went with the lobby: the HUD takes taps.
  world.Press("Finish");
  world.RunFrame();
  EXPECT_EQ(engine::Input::LastTapTarget(), world.Find("Finish"));
}

TEST_F(Screens, TheLobbyNamesTheLevelPlayStartsRatherThanTheGameAgain) {
  world.RunFrame();
  auto* label = world.Find("Lobby")->GetComponent<Spa::LevelText>();
  ASSERT_TRUE(label && label->text);
  EXPECT_EQ(label->text->text, "Level 1");
  Profile::PlayerProfile::SetCurrentLevel(4);
  Spa::LevelManager::Instance()->NextLevel();  // as the finish button swaps the layout
  EXPECT_EQ(label->text->text, "Level 5");
}

TEST_F(Screens, TwoPressesOfPlayInOneFrameStartOneGameAndNeitherReachesTheSpa) {
  world.RunUntil([&] { return world.Find("Splash Blocker") == nullptr; }, 1.0f);
  world.Press("Play");
  world.Press("Play");
  world.RunFrame();
  EXPECT_EQ(log.Count("GameStarted"), 1);
  EXPECT_EQ(engine::Input::LastTapTarget(), world.Find("Play")) << "the second tap was dropped, not sent below";
  EXPECT_TRUE(world.Get<LobbyScreen>("Lobby Screen")->StartGameRequested());
}

TEST_F(Screens, TheSplashBlockerEatsTapsUntilATenthOfASecondAfterTheSplash) {
  auto* blocker = world.Get<UI::SplashScreenBlocker>("Splash Blocker");
  ASSERT_NE(blocker, nullptr);
  world.Press("Play");
  world.RunFrame();  // the splash counts as finished from the start: the countdown begins
  EXPECT_TRUE(blocker->CountdownRunning());
  const float gone = world.RunUntil([&] { return !blocker->sceneObject()->activeSelf(); }, 1.0f);
  EXPECT_NEAR(gone, 0.1f, 1.5f * SpaWorld::kDt);
  EXPECT_EQ(log.Count("GameStarted"), 0) << "the early press had no effect";
  world.Press("Play");
  world.RunFrame();
  EXPECT_EQ(log.Count("GameStarted"), 1);
}

// Nothing behind a shown lobby, win or fail screen takes a tap: the table's
// unlock button, affordable, stays unbought.
TEST(ScreensOverTheSpa, TapsOnTheSpaBehindAShownScreenDoNothing) {
  struct Case {
    const char* screen;
    void (*show)(SpaWorld&);
  } cases[] = {
      {"Lobby", [](SpaWorld&) {}},
      {"Win", [](SpaWorld& w) { w.PressPlay(); SignalExt::Fire(Hub::LevelProgressChanged, 1.0f); }},
      {"Fail", [](SpaWorld& w) { w.PressPlay(); SignalExt::Fire(Hub::LevelFailed); }},
  };
  for (const Case& c : cases) {
    engine::World own;  // a whole game for each case
    engine::World::Scope current(own);
    SpaWorld w{{testing_support::SmallLevelJson()}, 1, StartIn::Lobby};
    w.RunSeconds(0.2f);
    c.show(w);
    w.RunSeconds(0.5f);
    ASSERT_TRUE(Shown(w, c.screen)) << c.screen;
    Profile::PlayerProfile::SetSoftCurrency(500);
    const int unlocked = Spa::Tables::Instance()->GetUnlockedIndex();
    w.Tap(Spa::Tables::Instance()->unlockButton->sceneObject());
    w.RunFrame();
    EXPECT_EQ(Spa::Tables::Instance()->GetUnlockedIndex(), unlocked) << "bought behind the " << c.screen;
    EXPECT_EQ(Profile::PlayerProfile::SoftCurrency(), 500) << c.screen;
  }
}

TEST_F(Screens, TheWinScreenPaysTheRewardOnceAndContinueShowersItAndLoadsTheNextLevel) {
  world.PressPlay();
  Profile::PlayerProfile::SetSoftCurrency(1000);
  std::int32_t counterSeen = -1;
  engine::ReleaseList ltt;
  ltt.Subscribe(Hub::LevelComplete, [&] { counterSeen = Profile::PlayerProfile::CurrentLevel(); });
  Win();
  EXPECT_EQ(counterSeen, 0) << "LevelComplete sees the level that was played";
  EXPECT_EQ(Profile::PlayerProfile::CurrentLevel(), 1);
  EXPECT_EQ(Profile::PlayerProfile::SoftCurrency(), 1050);
  EXPECT_FALSE(Shown(world, "HUD"));
  ASSERT_TRUE(Shown(world, "Win"));
  EXPECT_EQ(TextOf(world, "Headline"), "Level 1 completed!");
  EXPECT_EQ(TextOf(world, "Reward Value"), "+50 coins");
  auto* counter = world.Get<UI::SoftCurrencyPanel>("Win Balance");
  auto* coins = world.Get<FX::CoinFX::FlightCoinFX>("Win Screen");
  ASSERT_TRUE(counter && coins);
  EXPECT_EQ(counter->_valueText->text, "1,000");
  int counts = 0;
  int showers = 0;
  ltt.Subscribe(counter->AnimationComplete, [&] { ++counts; });
  ltt.Subscribe(coins->Complete, [&] { ++showers; });

  // Twice in one frame, and once more on the next.
  world.Press("Continue");
  world.Press("Continue");
  world.RunFrame();
  const double pressed = engine::Time::time();
  EXPECT_TRUE(coins->IsLaunching());
  world.Press("Continue");
  world.RunFrame();
  world.RunUntil([&] { return log.Count("LoadLevel") > 1; }, 3.0f);
  // 0.4 s before the count, 0.8 s of counting, 0.5 s after it.
  EXPECT_NEAR(engine::Time::time() - pressed, 1.7, 2.5 * SpaWorld::kDt);
  EXPECT_EQ(counter->_valueText->text, "1,050");
  EXPECT_EQ(counts, 1) << "one count";
  EXPECT_EQ(showers, 1) << "one coin effect";
  world.RunSeconds(2.0f);
  EXPECT_EQ(log.Count("LoadLevel"), 2) << "one from Play, one from Continue";
  EXPECT_EQ(Profile::PlayerProfile::SoftCurrency(), 1050) << "paid once";
  EXPECT_FALSE(Shown(world, "Win"));
  EXPECT_TRUE(Shown(world, "HUD"));
  EXPECT_EQ(TextOf(world, "Current Level"), "2");
}

TEST_F(Screens, TheDelayedLoadEndsWithItsScreen) {
  world.PressPlay();
  Win();
  world.Press("Continue");
  world.RunFrame();
  world.Find("Win Screen")->SetActive(false);
  world.RunSeconds(2.0f);
  EXPECT_EQ(log.Count("LoadLevel"), 1) << "only Play's";
}

TEST_F(Screens, RetryAfterAFailureGeneratesTheSameLevelAgain) {
  world.PressPlay();
  std::vector<std::int32_t> visual;
  engine::ReleaseList ltt;
  ltt.Subscribe(Hub::LevelGenerationCompleted,
                [&](const Data::Levels::LevelMetaData& meta) { visual.push_back(meta.VisualLevelIndex); });
  SignalExt::Fire(Hub::LevelFailed);
  world.RunSeconds(0.5f);
  EXPECT_FALSE(Shown(world, "HUD"));
  ASSERT_TRUE(Shown(world, "Fail"));
  EXPECT_EQ(TextOf(world, "Headline"), "Level 1 failed!");
  world.Press("Retry");
  world.RunFrame();
  world.Press("Retry");
  world.RunSeconds(0.5f);
  EXPECT_EQ(visual, std::vector<std::int32_t>{0}) << "one regeneration, of the same level";
  EXPECT_FALSE(Shown(world, "Fail"));
  EXPECT_TRUE(Shown(world, "HUD"));
}

// A rate-us request hides the win or fail screen only when it leads to the
// lobby: one from the settings panel leaves the screen and its buttons.
TEST(ScreensOverTheSpa, OnlyARateUsRequestOnTheWayToTheLobbyHidesTheWinAndFailScreens) {
  struct Case {
    const char* screen;
    const char* onward;
    bool failed;
    Data::RateUs::RateUsRequest request;
    bool hides;
  } cases[] = {
      {"Win", "Continue", false, {true, false}, false},
      {"Win", "Continue", false, {false, true}, true},
      {"Fail", "Retry", true, {true, false}, false},
      {"Fail", "Retry", true, {false, true}, true},
  };
  for (const Case& c : cases) {
    engine::World own;
    engine::World::Scope current(own);
    SpaWorld w{{testing_support::SmallLevelJson()}};
    FlowLog events;
    if (c.failed) {
      SignalExt::Fire(Hub::LevelFailed);
    } else {
      SignalExt::Fire(Hub::LevelProgressChanged, 1.0f);
    }
    w.RunSeconds(0.5f);
    SignalExt::Fire(Hub::ShowRateUs, c.request);
    w.RunSeconds(0.5f);
    EXPECT_EQ(Shown(w, c.screen), !c.hides) << c.screen << " settings=" << c.request.IsCalledFromSettings;
    if (c.hides) continue;
    // The prompt from the settings covers the screen until it is answered.
    w.RunSeconds(1.2f);
    w.Press("RateCancel");
    w.RunSeconds(0.5f);
    EXPECT_TRUE(Shown(w, c.screen)) << "a cancelled settings prompt leaves the screen as it was";
    w.Press(c.onward);
    w.RunSeconds(2.5f);  // the win screen's count and pause come first
    EXPECT_EQ(events.Count("LoadLevel"), 1) << c.onward << " still leads on";
  }
}

TEST_F(Screens, HomeAsksForTheRateUsPromptWithALobbyTransitionAndTheLobbyComesBack) {
  world.PressPlay();
  // Enough sessions for the prompt's rules: it shows, and its answer brings
  // the lobby.
  Profile::PlayerProfile::SetTotalSessionsPlayed(5);
  SignalExt::Fire(Hub::LevelFailed);
  world.RunSeconds(0.5f);
  Data::RateUs::RateUsRequest asked;
  engine::ReleaseList ltt;
  ltt.Subscribe(Hub::ShowRateUs, [&](const Data::RateUs::RateUsRequest& r) { asked = r; });
  world.Press("Home");
  world.RunFrame();
  world.Press("Home");
  world.RunSeconds(0.5f);
  EXPECT_EQ(log.Count("ShowRateUs"), 1);
  EXPECT_TRUE(asked.ShouldTransitionToLobby);
  EXPECT_FALSE(asked.IsCalledFromSettings);
  EXPECT_FALSE(Shown(world, "Fail"));
  // The prompt (or its rules) answers with the lobby transition; the HUD,
  // hidden since the failure, is left alone (a fade asked again would
  // arrive again).
  auto* hudFade = world.Get<Tweening::ABCanvasFader>("Game Screen");
  ASSERT_NE(hudFade, nullptr);
  int hudArrivals = 0;
  ltt.Subscribe(hudFade->AReached, [&] { ++hudArrivals; });
  EXPECT_FALSE(Shown(world, "Lobby")) << "the prompt comes first";
  world.RunSeconds(1.2f);
  world.Press("RateCancel");
  world.RunSeconds(0.5f);
  EXPECT_TRUE(Shown(world, "Lobby"));
  EXPECT_FALSE(Shown(world, "HUD")) << "stays hidden";
  EXPECT_EQ(hudArrivals, 0) << "the HUD's fade was not called again";
  world.Press("Play");
  world.RunFrame();
  EXPECT_EQ(log.Count("GameStarted"), 2) << "a new play from the reset lobby";
}

// Home on the win or fail screen leads to the lobby through the real rate-us
// flow: the prompt (cancelled, when its rules show it) or its rules at once.
TEST(ScreensOverTheSpa, HomeReachesTheLobbyThroughTheRateUsFlow) {
  for (const bool failed : {false, true}) {
    engine::World own;
    engine::World::Scope current(own);
    SpaWorld w{{testing_support::SmallLevelJson()}};
    if (failed) {
      SignalExt::Fire(Hub::LevelFailed);
    } else {
      SignalExt::Fire(Hub::LevelProgressChanged, 1.0f);
    }
    w.RunSeconds(0.5f);
    w.Press("Home");
    w.RunSeconds(1.0f);
    if (Debug::ObjectLookup::Find("RateCancel") != nullptr) {  // the prompt is up
      w.Press("RateCancel");
      w.RunSeconds(1.0f);
    }
    EXPECT_TRUE(Shown(w, "Lobby")) << (failed ? "from the fail screen" : "from the win screen");
    EXPECT_FALSE(Shown(w, failed ? "Fail" : "Win"));
    EXPECT_FALSE(Shown(w, "HUD"));
  }
}

// The finish button moves to the next layout without generating a level;
// the win that follows is that of the level on screen.
TEST(ScreensOverTheSpa, AWinAfterFinishButtonAdvancesNamesAndPaysTheLevelOnScreen) {
  SpaWorld world{{testing_support::SmallLevelJson(R"("completionReward": 50)"),
                  testing_support::SmallLevelJson(R"("completionReward": 70)"),
                  testing_support::SmallLevelJson(R"("completionReward": 90)")}};
  for (std::int32_t level = 1; level <= 2; ++level) {
    Profile::PlayerProfile::SetCurrentLevel(level);  // what a press does, 3 s before
    Spa::LevelManager::Instance()->NextLevel();
  }
  Profile::PlayerProfile::SetSoftCurrency(1000);
  SignalExt::Fire(Hub::LevelProgressChanged, 1.0f);
  world.RunSeconds(0.5f);
  ASSERT_TRUE(Shown(world, "Win"));
  EXPECT_EQ(TextOf(world, "Headline"), "Level 3 completed!");
  EXPECT_EQ(TextOf(world, "Reward Value"), "+90 coins");
  EXPECT_EQ(Profile::PlayerProfile::SoftCurrency(), 1090);
  EXPECT_EQ(world.Get<UI::SoftCurrencyPanel>("Win Balance")->_valueText->text, "1,000");
}

// Every coin sum stops at the top of the balance instead of wrapping to 0.
TEST_F(Screens, TheWinRewardSaturatesTheBalance) {
  world.PressPlay();
  constexpr std::int64_t kTop = std::numeric_limits<std::int64_t>::max();
  Profile::PlayerProfile::SetSoftCurrency(kTop - 10);
  Win();
  ASSERT_TRUE(Shown(world, "Win"));
  EXPECT_EQ(Profile::PlayerProfile::SoftCurrency(), kTop);
}
