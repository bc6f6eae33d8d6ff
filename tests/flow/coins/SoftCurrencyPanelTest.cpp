// The HUD counter: counts up after a payment and down after a purchase on
// the game clock, always ends on the exact balance with one completion, and
// follows (or, when told, ignores) balance changes in between.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/Hub.h"
#include "engine/core/Scene.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/frame/Runtime.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/UIText.h"
#include "flow/coins/SoftCurrencyPanel.h"
#include "profile/PlayerProfile.h"
#include "update/UpdateSystem.h"
#include "utility/Saturating.h"

using Profile::PlayerProfile;
using UI::SoftCurrencyPanel;

namespace {

// 1/16 s: sums of it are exact, so frame n ends at game time n/16.
constexpr float kDt = 0.0625f;

struct PanelTest : ::testing::Test {
  PanelTest() { UpdateSys::UpdateSystem::Init(); }

  engine::UIText* text = nullptr;
  SoftCurrencyPanel* panel = nullptr;
  int completions = 0;
  engine::ReleaseList subscriptions;

  SoftCurrencyPanel* Make(bool updateByDefault = true, float duration = 0.8f, float delay = 0.4f) {
    engine::SceneObject* o = engine::Scene::Current().CreateObject("Balance");
    o->SetActive(false);
    text = engine::Scene::Current().CreateObject("Amount", o)->AddComponent<engine::UIText>();
    panel = o->AddComponent<SoftCurrencyPanel>();
    panel->_valueText = text;
    panel->_updateByDefault = updateByDefault;
    panel->_allocateDuration = duration;
    panel->_delayBeforeAnim = delay;
    o->SetActive(true);
    subscriptions.Subscribe(panel->AnimationComplete, [this] { ++completions; });
    return panel;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Get().RunFrame(kDt);
  }
  std::string Shown() const { return text->text; }
};

struct Count {
  const char* what;
  std::int64_t balanceBefore;
  std::int64_t change;  // what the request says was added (negative: spent)
  // (frame, shown) pairs, in frame order; the count starts at frame 0.
  std::vector<std::pair<int, std::int64_t>> shown;
};

}  // namespace

TEST_F(PanelTest, CountsFromTheOldBalanceToTheNewOneAndCompletesOnce) {
  // Defaults: 0.4 s delay, 0.8 s count. Frame 6 ends at 0.375 s, frame 12 at
  // 0.75 s (43.75 % of the count), frame 19 at 1.1875 s, frame 20 at 1.25 s.
  const std::vector<Count> cases = {
      {"a payment of 100 to 1000", 900, 100, {{6, 900}, {12, 943}, {19, 998}, {20, 1000}}},
      {"a purchase of 800 from 1000", 1000, -800, {{6, 1000}, {12, 650}, {19, 212}, {20, 200}}},
      // Beyond 2^24 a float cannot hold every count; the end must still be exact.
      {"a payment of 3 to 100000000", 100000000, 3, {{12, 100000001}, {20, 100000003}}},
      {"a payment that fills the purse", 9223372036854775000, 1000, {{20, 9223372036854775807}}},
  };
  for (const Count& c : cases) {
    SCOPED_TRACE(c.what);
    Make();
    PlayerProfile::SetSoftCurrency(c.balanceBefore);
    PlayerProfile::SetSoftCurrency(Utility::SaturatingAdd(c.balanceBefore, c.change));
    completions = 0;
    panel->AnimateValuesToProfile(c.change);
    int frame = 0;
    for (const auto& [at, value] : c.shown) {
      Frames(at - frame);
      frame = at;
      EXPECT_EQ(Shown(), engine::NumberFormat::Format(value, "en")) << "at frame " << at;
    }
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(panel->IsCounting());
    Frames(10);
    EXPECT_EQ(completions, 1) << "a finished count raises nothing more";
    engine::Scene::Current().Destroy(panel->sceneObject());
    Frames(1);
  }
}

TEST_F(PanelTest, ADurationOfZeroOrLessShowsTheEndOnceTheDelayHasPassed) {
  for (float duration : {0.0f, -1.0f}) {
    SCOPED_TRACE(duration);
    Make(true, duration, 0.25f);
    PlayerProfile::SetSoftCurrency(500);
    completions = 0;
    panel->AnimateValuesToProfile(200);
    Frames(3);  // 0.1875 s: still waiting
    EXPECT_EQ(Shown(), "300");
    EXPECT_EQ(completions, 0);
    Frames(1);  // 0.25 s
    EXPECT_EQ(Shown(), "500");
    EXPECT_EQ(completions, 1);
    engine::Scene::Current().Destroy(panel->sceneObject());
    Frames(1);
  }
}

TEST_F(PanelTest, ANewCountReplacesTheRunningOneWhichRaisesNothing) {
  Make();
  PlayerProfile::SetSoftCurrency(100);
  panel->AnimateValuesToProfile(100);
  Frames(10);
  PlayerProfile::SetSoftCurrency(150);
  panel->AnimateValuesToProfile(50);
  Frames(10);  // 0.625 s into the second count
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(panel->StartCurrency(), 100);
  Frames(10);
  EXPECT_EQ(Shown(), "150");
  EXPECT_EQ(completions, 1);
}

TEST_F(PanelTest, FollowsTheBalanceOnlyWhenToldToButAlwaysOnARefresh) {
  PlayerProfile::SetSoftCurrency(40);
  Make(true);
  EXPECT_EQ(Shown(), "40") << "shown when enabled";
  PlayerProfile::SetSoftCurrency(41);
  EXPECT_EQ(Shown(), "41");

  Make(false);
  EXPECT_EQ(Shown(), "") << "not shown when enabled";
  PlayerProfile::SetSoftCurrency(42);
  EXPECT_EQ(Shown(), "");
  panel->sceneObject()->SetActive(false);
  panel->sceneObject()->SetActive(true);
  EXPECT_EQ(Shown(), "");
  SignalExt::Fire(Data::Hub::ForceRefreshSoftCurrency);
  EXPECT_EQ(Shown(), "42");
}

TEST_F(PanelTest, ADestroyedPanelHearsNothingAndCountsNoMore) {
  Make();
  PlayerProfile::SetSoftCurrency(10);
  panel->AnimateValuesToProfile(10);
  engine::Scene::Current().Destroy(panel->sceneObject());
  Frames(1);
  const std::size_t listeners = Data::Hub::SoftCurrencyChanged.SubscriberCount();
  const std::size_t refreshers = Data::Hub::ForceRefreshSoftCurrency.SubscriberCount();
  EXPECT_EQ(listeners, 0u);
  EXPECT_EQ(refreshers, 0u);
  Frames(30);  // a registration left behind would reach freed memory here
  EXPECT_EQ(completions, 0);
}
