// The rate-us prompt in a booted spa: its show rules over simulated days,
// the stars, rating and cancelling through real taps, the double tap during
// the fade out, the order of denial, report and store link, and the level
// count that lets the prompt come back after a cancel.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "data/Hub.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "profile/PlayerProfile.h"
#include "spa/LevelManager.h"
#include "support/SpaWorld.h"
#include "ui/RateUsScreen.h"

using Data::RateUs::RateUsData;
using Data::RateUs::RateUsRequest;
using Profile::PlayerProfile;
using UI::RateUs::RateUsScreen;

namespace {

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kStart = 1'800'000'000;  // a Unix time to count simulated days from

// The two requests take different paths: an automatic one is held to the show rules and ends in a
// lobby transition, whether skipped or closed; one from the settings skips the rules and asks for
// no lobby.
const RateUsRequest kAutomatic{false, true};
const RateUsRequest kFromSettings{true, false};

// Boots a one-level spa and collects what the prompt sends out. Tests move time by changing `now`,
// which the installed time source reads on each call. The two listeners are declared last, so they
// are destroyed first, while the vector and the counter their callbacks write to still exist.
struct RateUsTest : ::testing::Test {
  testing_support::SpaWorld world{{testing_support::SmallLevelJson()}};
  RateUsScreen* prompt = nullptr;
  std::int64_t now = kStart;
  std::vector<Data::Analytics::RateUsTrackData> reports;
  int lobbyTransitions = 0;
  engine::Subscription reportListener;
  engine::Subscription lobbyListener;

  void SetUp() override {
    // Installed before the first frame, so code running in that frame already reads simulated
    // time.
    engine::Application::SetUnixTimeSource([this] { return now; });
    world.RunFrame();
    prompt = world.Get<RateUsScreen>("Rate Us Prompt");
    // A fatal failure here makes gtest skip the test body, so the tests can use `prompt` without a
    // null check.
    ASSERT_NE(prompt, nullptr);
    reportListener = Data::Hub::TrackRateUs.Subscribe(
        [this](const Data::Analytics::RateUsTrackData& d) { reports.push_back(d); });
    lobbyListener = Data::Hub::RequestLobbyTransition.Subscribe([this] { ++lobbyTransitions; });
  }
  // The source captures this fixture and would dangle if it stayed installed after the test.
  void TearDown() override { engine::Application::SetUnixTimeSource(nullptr); }

  bool Shown() const { return prompt->_root->activeSelf(); }
  // Asks for the prompt and lets its buttons pop in.
  void Request(const RateUsRequest& request) {
    SignalExt::Fire(Data::Hub::ShowRateUs, request);
    world.RunSeconds(1.6f);
  }
  std::vector<bool> Lit() const {
    std::vector<bool> lit;
    // A star counts as lit when its state and its visible object agree; if just one of them is on,
    // it reads as unlit and the comparison fails.
    for (const auto& star : prompt->_starButtons) lit.push_back(star->State() && star->_enabledGO->activeSelf());
    return lit;
  }
  // The wait picks the moment to look at: 0.02 s after a closing tap the prompt is still fading
  // out, 0.5 s after it the fade is over.
  void TapAndRun(const std::string& widget, float seconds = 0.05f) {
    world.Press(widget);
    world.RunSeconds(seconds);
  }
};

// One stored profile and the moment of the request, given as seconds after a cancel at `kStart`.
struct RuleCase {
  const char* what;
  RateUsData data;
  std::int32_t sessions;
  std::int64_t secondsSinceCancel;
  bool shows;
};

TEST_F(RateUsTest, AutomaticRequestsFollowTheShowRulesOverSimulatedDays) {
  RateUsData first;
  first.RateUsFirstCancel = true;
  // Built on `first`, so both cancel flags are set, as they are after two real cancels.
  RateUsData second = first;
  second.RateUsSecondCancel = true;
  auto with = [](RateUsData d, std::int32_t levels) {
    d.RateUsLevels = levels;
    return d;
  };
  RateUsData denied;
  denied.RateUsDeniedCompletely = true;
  // Each stage has its own threshold: five sessions before any cancel, one level after the first,
  // five levels after the second, the last two also needing a full day. 86399 seconds is too
  // early, 86400 is enough. The rows with 50 sessions show that sessions cannot make up for a
  // denial or a missing level; those with 0 show that they no longer count after a cancel.
  const std::vector<RuleCase> cases = {
      {"new, 4 sessions", {}, 4, 0, false},
      {"new, 5 sessions", {}, 5, 0, true},
      {"denied for good", denied, 50, 10 * kDay, false},
      {"first cancel, no level since", with(first, 0), 50, 2 * kDay, false},
      {"first cancel, a level, a second short of a day", with(first, 1), 0, kDay - 1, false},
      {"first cancel, a level, a day later", with(first, 1), 0, kDay, true},
      {"second cancel, 4 levels, days later", with(second, 4), 0, 9 * kDay, false},
      {"second cancel, 5 levels, a day later", with(second, 5), 0, kDay, true},
      {"second cancel, 5 levels, an hour later", with(second, 5), 0, 3600, false},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    RateUsData d = c.data;
    // Set for the new player too: "new, 5 sessions" shows with zero seconds elapsed, so the day's
    // wait applies only once a cancel flag is set.
    d.LastCancelTime = kStart;
    PlayerProfile::SetRateUsData(d);
    PlayerProfile::SetTotalSessionsPlayed(c.sessions);
    now = kStart + c.secondsSinceCancel;
    // Cleared just before the request, so nothing raised by the previous case's closing is counted
    // in this one.
    reports.clear();
    lobbyTransitions = 0;
    Request(kAutomatic);
    EXPECT_EQ(Shown(), c.shows);
    if (!c.shows) {
      EXPECT_EQ(lobbyTransitions, 1) << "a skipped prompt goes straight on to the lobby";
      EXPECT_TRUE(reports.empty()) << "a skipped prompt reports nothing";
    }
    // Without this a prompt shown by one case would still be up in the next, and "denied for
    // good", which follows a showing case, would fail.
    prompt->Hide(true);
  }
}

TEST_F(RateUsTest, ARequestFromTheSettingsAlwaysShowsAndTheEntryReachesIt) {
  RateUsData denied;
  // This profile blocks an automatic request, so the prompt can appear here only because the
  // settings path ignores the rules.
  denied.RateUsDeniedCompletely = true;
  PlayerProfile::SetRateUsData(denied);
  world.Press("Settings");
  world.RunSeconds(1.0f);
  TapAndRun("RateUs", 1.6f);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(lobbyTransitions, 0);
}

TEST_F(RateUsTest, StarsLightUpToTheTappedOneAndEnableTheRateButton) {
  Request(kFromSettings);
  EXPECT_FALSE(prompt->_rateBtn->interactable) << "no star chosen yet";
  EXPECT_FLOAT_EQ(prompt->_rateText->color.a, prompt->_rateTextTransparency);
  TapAndRun("Star3");
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_TRUE(prompt->_rateBtn->interactable);
  EXPECT_FLOAT_EQ(prompt->_rateText->color.a, 1.0f);
  // Tapping a lower star has to put out the ones above it: Star3 lit three, Star1 leaves one.
  TapAndRun("Star1");
  EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false, false, false}));
  // The index counts from zero, while the reported rating counts from one.
  EXPECT_EQ(prompt->LastSelectedIndex(), 0);
}

TEST_F(RateUsTest, RatingDeniesForGoodAndOnlyFiveStarsOpenTheStorePage) {
  struct Case {
    const char* star;
    std::int32_t rating;
    bool opensStore;
  };
  for (const Case c : {Case{"Star4", 4, false}, Case{"Star5", 5, true}}) {
    SCOPED_TRACE(c.star);
    // The first pass leaves the profile denied; without the reset the second pass would find the
    // flag set before its own rating.
    PlayerProfile::SetRateUsData({});
    reports.clear();
    // The list of opened URLs keeps growing, so each pass compares with the size it started from.
    const std::size_t urlsBefore = engine::Application::OpenedUrls().size();
    Request(kFromSettings);
    TapAndRun(c.star);
    TapAndRun("RateButton", 0.5f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].RateResult, c.rating);
    EXPECT_EQ(reports[0].ShowReason, "user_action");
    EXPECT_TRUE(PlayerProfile::RateUsData().RateUsDeniedCompletely);
    EXPECT_FALSE(Shown());
    const auto& urls = engine::Application::OpenedUrls();
    ASSERT_EQ(urls.size(), urlsBefore + (c.opensStore ? 1 : 0));
    if (c.opensStore) {
      EXPECT_EQ(urls.back(), "market://details?id=" + engine::Application::Identifier());
    }
  }
}

TEST_F(RateUsTest, TheDenialAndTheReportComeBeforeTheStoreLinkAndAFailingLinkStillCloses) {
  PlayerProfile::SetTotalSessionsPlayed(5);
  bool deniedWhenOpened = false;
  std::size_t reportsWhenOpened = 0;
  // Records the state at the moment the link is opened. Both variables start at values the checks
  // below reject, so the test also fails if the opener is never called.
  engine::Application::SetUrlOpener([&](std::string_view) {
    deniedWhenOpened = PlayerProfile::RateUsData().RateUsDeniedCompletely;
    reportsWhenOpened = reports.size();
    throw std::runtime_error("no store on this machine");
  });
  Request(kAutomatic);
  TapAndRun("Star5");
  TapAndRun("RateButton", 0.5f);
  // The opener holds references to locals of this test, so it is removed before they go out of
  // scope.
  engine::Application::SetUrlOpener(nullptr);
  EXPECT_TRUE(deniedWhenOpened);
  EXPECT_EQ(reportsWhenOpened, 1u);
  EXPECT_FALSE(Shown()) << "the prompt closes even though the link failed";
  EXPECT_EQ(lobbyTransitions, 1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].ShowReason, "auto_condition_met");
}

TEST_F(RateUsTest, TheFadingPromptTakesNoSecondTap) {
  struct Case {
    const char* what;
    const char* second;  // tapped in the frame after the rate button
  };
  for (const Case c : {Case{"double tap", "RateButton"}, Case{"rate, then cancel", "RateCancel"}}) {
    SCOPED_TRACE(c.what);
    reports.clear();
    const std::size_t urlsBefore = engine::Application::OpenedUrls().size();
    Request(kFromSettings);
    // Short waits keep the second tap inside the fade out; after a longer one the prompt would be
    // gone and the test would prove nothing.
    TapAndRun("Star5", 0.02f);
    TapAndRun("RateButton", 0.02f);
    ASSERT_TRUE(Shown()) << "still fading out";
    TapAndRun(c.second, 0.5f);
    // A second tap that got through would add another report, with rating 5 from the rate button
    // or 0 from the cancel button.
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(engine::Application::OpenedUrls().size(), urlsBefore + 1);
    EXPECT_FALSE(Shown());
  }
}

TEST_F(RateUsTest, CancellingAnAutomaticShowingRecordsItAndRequestsTheLobbyOnce) {
  PlayerProfile::SetTotalSessionsPlayed(5);
  Request(kAutomatic);
  TapAndRun("RateCancel", 0.02f);
  EXPECT_EQ(lobbyTransitions, 1) << "at the start of the fade out";
  world.RunSeconds(0.5f);
  // Checked again after the fade, since a second request at its end would go unnoticed above.
  EXPECT_EQ(lobbyTransitions, 1);
  RateUsData d = PlayerProfile::RateUsData();
  EXPECT_TRUE(d.RateUsFirstCancel);
  EXPECT_FALSE(d.RateUsSecondCancel);
  EXPECT_EQ(d.LastCancelTime, kStart);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].RateResult, 0);
  EXPECT_EQ(reports[0].ShowReason, "auto_condition_met");

  // A day and two completed levels later it shows again; the second cancel
  // sets the second flag and stamps the new time.
  now = kStart + kDay;
  SignalExt::Fire(Data::Hub::LevelComplete);
  ASSERT_NE(Spa::LevelManager::Instance(), nullptr);
  Spa::LevelManager::Instance()->NextLevel();
  // The fired signal and the `NextLevel` call together bring the count to 2.
  EXPECT_EQ(PlayerProfile::RateUsData().RateUsLevels, 2);
  Request(kAutomatic);
  ASSERT_TRUE(Shown()) << "the default threshold of one level is met";
  TapAndRun("RateCancel", 0.5f);
  d = PlayerProfile::RateUsData();
  EXPECT_TRUE(d.RateUsFirstCancel);
  EXPECT_TRUE(d.RateUsSecondCancel);
  EXPECT_EQ(d.LastCancelTime, kStart + kDay);
  // The second cancel puts the count back from 2 to 0, so the five levels now required are counted
  // from here.
  EXPECT_EQ(d.RateUsLevels, 0);
  EXPECT_FALSE(d.RateUsDeniedCompletely);
  // One for each cancel; showing the prompt added none.
  EXPECT_EQ(lobbyTransitions, 2);
}

// A copy made while an automatic showing is up was never asked for: its
// creation hides it, and that must not send the player to the lobby.
TEST_F(RateUsTest, ACopyOfAnAutomaticShowingAsksForNoLobbyAndTakesNoTaps) {
  PlayerProfile::SetTotalSessionsPlayed(5);
  Request(kAutomatic);
  ASSERT_TRUE(Shown());
  engine::SceneObject* original = prompt->sceneObject();
  const auto* copy = engine::Scene::Current().Clone(*original, original->GetParent())->GetComponent<RateUsScreen>();
  // Gives the copy a frame, so that work its creation puts off is covered by the checks too.
  world.RunFrame();
  EXPECT_EQ(lobbyTransitions, 0);
  EXPECT_FALSE(copy->TakesInput());
  // -1 stands for no star chosen.
  EXPECT_EQ(copy->LastSelectedIndex(), -1);
  EXPECT_TRUE(Shown()) << "the original stays up";
}

TEST_F(RateUsTest, CancellingASettingsShowingReportsButStoresNothing) {
  RateUsData before;
  // Values unlike the defaults and unlike `kStart`, so a cancel that reset the level count or
  // stamped the time would show in the comparison of the whole record.
  before.RateUsLevels = 3;
  before.RateUsSessionsPlayed = 7;
  before.LastCancelTime = -12;
  PlayerProfile::SetRateUsData(before);
  Request(kFromSettings);
  TapAndRun("RateCancel", 0.5f);
  EXPECT_EQ(PlayerProfile::RateUsData(), before);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].RateResult, 0);
  EXPECT_EQ(reports[0].ShowReason, "user_action");
  EXPECT_EQ(lobbyTransitions, 0);
}

TEST_F(RateUsTest, ShowingAgainDuringTheFadeOutIsNotHiddenByTheOldFade) {
  Request(kFromSettings);
  TapAndRun("RateCancel", 0.02f);
  // Fired directly because `Request` would run 1.6 s more; the 0.5 s that follow already reach
  // past the point where the old fade would have hidden the prompt.
  SignalExt::Fire(Data::Hub::ShowRateUs, kFromSettings);
  world.RunSeconds(0.5f);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(prompt->TakesInput());
  // Being active is not enough: a leftover fade could leave the prompt up but transparent.
  EXPECT_FLOAT_EQ(prompt->_cg->alpha, 1.0f);
}

}  // namespace
