// The hub's promises: ordered, nested, synchronous delivery; subscriptions
// that end with their component; payloads delivered as raised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Hub.h"
#include "engine/core/Scene.h"
#include "engine/reactive/ReleaseList.h"
#include "profile/PlayerProfile.h"
#include "support/Frames.h"

using Data::Hub;

namespace {

// Raises the hub's streams and checks what the subscribers record, in which order, and how many
// remain. Listeners are lambdas held by a local ReleaseList, or CurrencyListener components that
// write to the shared g_heard, which the fixture empties before each test. Because the tests use
// the same streams, a subscription left behind by one would upset the exact lists and counts of
// another.
std::vector<std::string> g_heard;

// Listens to SoftCurrencyChanged for as long as it exists.
class CurrencyListener : public engine::Component {
  ENGINE_COMPONENT(CurrencyListener)
 protected:
  // Subscribing on creation rather than on enabling is what lets a disabled listener go on hearing
  // raises.
  void OnCreate() override {
    // The handler captures this, so the subscription must not outlive the component. The object's
    // name in front of the value tells the listeners apart, as in "doomed:10".
    _ltt.Add(Hub::SoftCurrencyChanged.Subscribe(
        [this](std::int64_t v) { g_heard.push_back(std::string(GetName()) + ":" + std::to_string(v)); }));
  }

 private:
  // Owns the subscription, which therefore ends when the component is destroyed.
  engine::ReleaseList _ltt;
};

class HubTest : public ::testing::Test {
 protected:
  void SetUp() override { g_heard.clear(); }
  // Removes the listeners a test created, so that they are not counted or called in the next one.
  void TearDown() override { engine::Scene::Current().Clear(); }
};

}  // namespace

TEST_F(HubTest, PlayChainRunsCompletelyInOrderInsideOneRaise) {
  // The level spawner's wiring: GameStarted -> LoadLevel -> GenerateLevel,
  // LevelGenerationCompleted.
  engine::ReleaseList ltt;
  std::vector<std::string> order;
  ltt.Subscribe(Hub::GameStarted, [&] {
    order.push_back("GameStarted");
    // The nested raise returns only after all of its listeners have run, so everything LoadLevel
    // sets off is recorded before the second GameStarted listener gets its turn.
    SignalExt::Fire(Hub::LoadLevel);
  });
  ltt.Subscribe(Hub::LoadLevel, [&] {
    order.push_back("LoadLevel");
    SignalExt::Fire(Hub::GenerateLevel, nullptr);
    SignalExt::Fire(Hub::LevelGenerationCompleted, Data::Levels::LevelMetaData{2, 5, nullptr});
  });
  ltt.Subscribe(Hub::GenerateLevel, [&](const Data::Levels::LevelData*) { order.push_back("GenerateLevel"); });
  ltt.Subscribe(Hub::LevelGenerationCompleted, [&](const Data::Levels::LevelMetaData& m) {
    order.push_back("LevelGenerationCompleted " + std::to_string(m.ActualLevelIndex) + "/" +
                    std::to_string(m.VisualLevelIndex));
  });
  // Comes last in the expected order although it listens to the first stream. A hub that queued
  // nested raises would put it directly after "GameStarted".
  ltt.Subscribe(Hub::GameStarted, [&] { order.push_back("GameStarted second listener"); });
  SignalExt::Fire(Hub::GameStarted);
  EXPECT_EQ(order, (std::vector<std::string>{"GameStarted", "LoadLevel", "GenerateLevel",
                                             "LevelGenerationCompleted 2/5", "GameStarted second listener"}));
}

TEST_F(HubTest, DestroyedComponentHearsTheFirstRaiseNotTheSecondAndADisabledOneHearsBoth) {
  auto& scene = engine::Scene::Current();
  auto* doomed = scene.CreateObject("doomed")->AddComponent<CurrencyListener>();
  auto* disabled = scene.CreateObject("disabled")->AddComponent<CurrencyListener>();
  // Disabled only after it has subscribed, so the test shows that disabling does not end a
  // subscription.
  disabled->SetEnabled(false);
  SignalExt::Fire(Hub::SoftCurrencyChanged, 10);
  scene.Destroy(doomed->sceneObject());
  testing_support::RunFrames(1);  // destruction completes at the end of the frame
  SignalExt::Fire(Hub::SoftCurrencyChanged, 20);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"doomed:10", "disabled:10", "disabled:20"}));
  // The count shows that the destroyed listener's subscription is gone, not merely silent.
  EXPECT_EQ(Hub::SoftCurrencyChanged.SubscriberCount(), 1u);
}

TEST_F(HubTest, ClonedComponentSubscribesForItselfAndOutlivesItsOriginal) {
  auto& scene = engine::Scene::Current();
  auto* original = scene.CreateObject("original");
  original->AddComponent<CurrencyListener>();
  scene.Clone(*original, nullptr);
  // If the clone shared the original's subscription, destroying the original would leave nothing
  // heard; if it subscribed twice, two entries would appear.
  scene.Destroy(original);
  testing_support::RunFrames(1);
  SignalExt::Fire(Hub::SoftCurrencyChanged, 3);
  ASSERT_EQ(g_heard.size(), 1u);  // only the clone; no shared or double subscription
  EXPECT_NE(g_heard[0].find(":3"), std::string::npos);
}

TEST_F(HubTest, PayloadsArriveAsRaised) {
  engine::ReleaseList ltt;
  std::vector<std::string> got;
  ltt.Subscribe(Hub::ShowRateUs, [&](const Data::RateUs::RateUsRequest& r) {
    got.push_back(std::string("rate ") + (r.IsCalledFromSettings ? "settings" : "auto") +
                  (r.ShouldTransitionToLobby ? " lobby" : ""));
  });
  ltt.Subscribe(Hub::TrackRateUs, [&](const Data::Analytics::RateUsTrackData& d) {
    got.push_back(d.ShowReason + " " + std::to_string(d.RateResult));
  });
  ltt.Subscribe(Hub::SoftCurrencyChanged, [&](std::int64_t v) { got.push_back(std::to_string(v)); });
  ltt.Subscribe(Hub::LevelProgressChanged, [&](float p) { got.push_back(std::to_string(p)); });
  SignalExt::Fire(Hub::ShowRateUs, Data::RateUs::RateUsRequest{false, true});
  SignalExt::Fire(Hub::TrackRateUs, Data::Analytics::RateUsTrackData{"user_action", 4});
  // Too large for 32 bits, so any narrowing on the way would change the printed number.
  SignalExt::Fire(Hub::SoftCurrencyChanged, std::int64_t{5'000'000'000});
  SignalExt::Fire(Hub::LevelProgressChanged, 0.25f);
  EXPECT_EQ(got, (std::vector<std::string>{"rate auto lobby", "user_action 4", "5000000000", "0.250000"}));
}

TEST_F(HubTest, RaisingStreamsNobodyListensToDoesNothing) {
  for (engine::Subject<void>* s : {&Hub::Cleanup.Get(), &Hub::CoinFlightComplete.Get(), &Hub::RestorePurchases.Get(),
                                   &Hub::LevelComplete.Get(), &Hub::ForceRefreshSoftCurrency.Get()}) {
    // Counted before the raise, to prove that nobody is listening and that no earlier test left a
    // subscriber.
    EXPECT_EQ(s->SubscriberCount(), 0u);
    SignalExt::Fire(*s);
  }
  SignalExt::Fire(Hub::VibroDisabled, true);
  EXPECT_EQ(Hub::VibroDisabled.SubscriberCount(), 0u);
}

TEST_F(HubTest, AListenerThatChangesTheBalanceCannotChangeWhatLaterListenersOfTheSameRaiseSee) {
  engine::ReleaseList ltt;
  std::vector<std::int64_t> later;
  bool refunded = false;
  // The first listener spends (as a purchase reacting to a payment might):
  // the balance changes again inside the raise.
  ltt.Subscribe(Hub::SoftCurrencyChanged, [&](std::int64_t v) {
    // Setting the balance to 20 calls this listener again from inside itself; the condition lets
    // that inner call pass without another change, which ends the recursion.
    if (!refunded && v == 500) {
      refunded = true;
      Profile::PlayerProfile::SetSoftCurrency(20);
    }
  });
  ltt.Subscribe(Hub::SoftCurrencyChanged, [&](std::int64_t v) { later.push_back(v); });
  Profile::PlayerProfile::SetSoftCurrency(500);
  // The nested raise (20) completes first; the outer one still says 500.
  EXPECT_EQ(later, (std::vector<std::int64_t>{20, 500}));
  // The last value a listener heard was 500, yet the stored balance is 20. Code that needs the
  // current balance must read the profile rather than keep the last payload.
  EXPECT_EQ(Profile::PlayerProfile::SoftCurrency(), 20);
}
