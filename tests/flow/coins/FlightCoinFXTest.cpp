// Coin showers: batches from the pool, Complete while coins still fly, every
// coin back in its pool when it lands or when the effect is recalled, and
// showers that cannot fly completing at once.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/Hub.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/frame/Runtime.h"
#include "engine/ui/UIRect.h"
#include "flow/coins/FlightCoin.h"
#include "flow/coins/FlightCoinFX.h"
#include "flow/coins/UIPoint.h"
#include "pooling/GenericPooler.h"
#include "update/UpdateSystem.h"

using FX::CoinFX::FlightCoin;
using FX::CoinFX::FlightCoinFX;
using engine::SceneObject;

namespace {

// 1/16 s is exact in binary, so frame times add up without rounding error. A pause of about 0.1 s
// ends between one frame (0.0625 s) and two (0.125 s).
constexpr float kDt = 0.0625f;

SceneObject* Widget(const std::string& name, SceneObject* parent, glm::vec2 at) {
  SceneObject* o = engine::Scene::Current().CreateObject(name, parent);
  auto* rect = o->AddComponent<engine::UIRect>();
  // With both anchors on the same corner, anchoredPosition is a plain offset from it, so the
  // coordinates given here are the ones the tests compare against.
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->sizeDelta = {10, 10};
  rect->anchoredPosition = at;
  return o;
}

struct CoinShowerTest : ::testing::Test {
  CoinShowerTest() {
    UpdateSys::UpdateSystem::Init();
    pooler = scene.CreateObject("Pools")->AddComponent<Pooling::GenericPooler>();
    SceneObject* templates = scene.CreateObject("Templates");
    // The parent is switched off, which keeps the template coin out of the running scene while it
    // can still be copied.
    templates->SetActive(false);
    coinTemplate = Widget("Coin", templates, {0, 0});
    coinTemplate->AddComponent<FlightCoin>();
    start = Widget("Start", nullptr, {200, 300});
    target = Widget("Counter", nullptr, {800, 1700});
    layer = Widget("Coins", nullptr, {0, 0});
    subscriptions.Add(Data::Hub::CoinFlightComplete.Subscribe([this] { ++landed; }));
  }

  engine::Scene& scene = engine::Scene::Current();
  Pooling::GenericPooler* pooler = nullptr;
  SceneObject* coinTemplate = nullptr;
  SceneObject* start = nullptr;
  SceneObject* target = nullptr;
  SceneObject* layer = nullptr;
  int landed = 0;
  engine::ReleaseList subscriptions;

  // An effect with the defaults, started (so its pool is pre-warmed).
  FlightCoinFX* MakeFx(const std::string& name = "Effect") {
    SceneObject* o = scene.CreateObject(name);
    // The object stays off until its references are set, so nothing that runs on activation sees a
    // half-filled effect.
    o->SetActive(false);
    auto* fx = o->AddComponent<FlightCoinFX>();
    fx->_coinTemplate = coinTemplate;
    fx->_coinStart = start;
    fx->_coinDestination = target;
    fx->_attachToTrm = layer;
    o->SetActive(true);
    return fx;
  }
  FlightCoin* TemplateCoin() { return coinTemplate->GetComponent<FlightCoin>(); }
  // FindPool is used unchecked, so call this and Available only once an effect has started and its
  // pool exists.
  int InUse() { return pooler->FindPool(coinTemplate)->InUseElementsCount(); }
  int Available() { return pooler->FindPool(coinTemplate)->AvailableElementsCount(); }
  std::vector<FlightCoin*> LayerCoins() {
    std::vector<FlightCoin*> coins;
    // Passing true includes coins that are switched off, so the tests can also inspect coins that
    // have landed.
    layer->GetComponentsInChildren(coins, true);
    return coins;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Get().RunFrame(kDt);
  }
};

}  // namespace

TEST_F(CoinShowerTest, TwentyPooledCoinsCompleteWhileFlyingThenAllLandAndGoHome) {
  FlightCoinFX* fx = MakeFx();
  Frames(1);
  EXPECT_EQ(pooler->GetTotalObjectCount(coinTemplate), 40) << "pre-warmed once started";

  int completes = 0, spawnedAtComplete = 0;
  std::size_t flyingAtComplete = 0;
  // The counts are taken inside the handler because they describe the moment of completion; by the
  // next frame coins may have landed. onComplete has to stay in scope for the handler to stay
  // subscribed.
  engine::Subscription onComplete = fx->Complete.Subscribe([&] {
    ++completes;
    spawnedAtComplete = fx->SpawnedCoins();
    flyingAtComplete = fx->CoinsInFlight();
  });
  fx->DoAnimation();
  Frames(1);
  EXPECT_EQ(fx->SpawnedCoins(), 5) << "the first batch goes in the first pass";
  // The leading 1 is the frame already run above. The loop gives up after 40 frames, so a shower
  // that never completes fails the test instead of hanging it.
  const int frames = 1 + [&] {
    int n = 0;
    while (completes == 0 && n < 40) Frames(1), ++n;
    return n;
  }();
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(spawnedAtComplete, 20);
  EXPECT_GE(flyingAtComplete, 5u) << "at least the last batch still flies";
  // 20 coins in batches of 5 make four batches with three pauses between them. Each pause takes
  // two frames, which puts the last batch near frame 7, so 5 is a loose lower bound.
  EXPECT_GE(frames, 5) << "four batches about 0.1 s apart";
  EXPECT_FALSE(fx->IsLaunching());

  Frames(20);
  EXPECT_EQ(landed, 20);
  EXPECT_EQ(fx->CoinsInFlight(), 0u);
  EXPECT_EQ(InUse(), 0);
  EXPECT_EQ(Available(), 40);
  EXPECT_EQ(pooler->GetTotalObjectCount(coinTemplate), 40) << "a shower from a warm pool makes no coins";
  for (FlightCoin* coin : LayerCoins()) {
    EXPECT_FALSE(coin->sceneObject()->activeSelf());
    EXPECT_FALSE(coin->IsFlying());
  }
  // The landings after completion must not raise Complete again.
  EXPECT_EQ(completes, 1);
}

TEST_F(CoinShowerTest, ACoinArrivesOnWhereItsTargetIsNowAfterTheTargetMoved) {
  // Set on the template before the pool is filled, so the coins copied from it carry the value.
  // Without the random part the flight lasts exactly _durationPerCoin.
  TemplateCoin()->_durationRnd = 0.0f;
  FlightCoinFX* fx = MakeFx();
  fx->_coinsToSpawn = 1;
  fx->_randomizationOffset = {0, 0};
  fx->_durationPerCoin = 0.5f;
  Frames(1);
  fx->DoAnimation();
  Frames(5);  // 0.1 s waiting, then part of the way
  std::vector<FlightCoin*> coins = LayerCoins();
  ASSERT_EQ(coins.size(), 1u) << "the coin flies on the coin layer";
  const glm::vec3 midway = Flow::PointOf(*coins[0]->sceneObject());
  EXPECT_GT(midway.x, 200.0f);
  EXPECT_LT(midway.x, 800.0f);
  // The straight line from (200, 300) to (800, 1700) rises 1400 over 600. A coin on it has the
  // same ratio measured from the start, however far it has flown.
  EXPECT_NEAR((midway.y - 300.0f) / (midway.x - 200.0f), 1400.0f / 600.0f, 1e-3f) << "on the straight line";

  // The target moves in mid-flight, so a coin that kept the destination it was launched with would
  // end at (800, 1700) and fail below.
  target->GetComponent<engine::UIRect>()->anchoredPosition = {950, 900};
  Frames(10);
  ASSERT_EQ(landed, 1);
  const glm::vec3 end = Flow::PointOf(*coins[0]->sceneObject());
  const glm::vec3 now = Flow::PointOf(*target);
  EXPECT_FLOAT_EQ(end.x, now.x);
  EXPECT_FLOAT_EQ(end.y, now.y);
}

TEST_F(CoinShowerTest, RecallingReturnsEveryFlyingCoinOfEveryShowerAndNoneComesBackFrozen) {
  struct Recall {
    const char* how;
    // A plain function pointer takes only lambdas without captures, so the fixture and the effect
    // are passed in as arguments.
    void (*act)(CoinShowerTest&, FlightCoinFX&);
    bool launchingStops;  // otherwise the shower goes on with fresh coins
  };
  const Recall recalls[] = {
      {"the hub's Cleanup", [](CoinShowerTest&, FlightCoinFX&) { SignalExt::Fire(Data::Hub::Cleanup); }, false},
      {"the effect switched off", [](CoinShowerTest&, FlightCoinFX& fx) { fx.sceneObject()->SetActive(false); }, true},
      {"the coin layer hidden", [](CoinShowerTest& t, FlightCoinFX&) { t.layer->SetActive(false); }, false},
  };
  for (const Recall& r : recalls) {
    SCOPED_TRACE(r.how);
    FlightCoinFX* fx = MakeFx();
    Frames(1);
    fx->DoAnimation();
    Frames(3);
    fx->DoAnimation();  // the first shower's coins still fly
    Frames(1);
    // More than 5 coins out means that more than one batch is flying when the recall comes.
    ASSERT_GT(InUse(), 5);
    // landed keeps growing across the cases, so each one compares with its own starting value.
    const int landedBefore = landed;
    r.act(*this, *fx);
    // Checked before another frame runs: the recall has to return the coins within the call
    // itself.
    EXPECT_EQ(InUse(), 0);
    EXPECT_EQ(fx->CoinsInFlight(), 0u);
    // Only the hidden-layer case needs this. The layer must be visible again for the frames below
    // to show whether a recalled coin reappears.
    layer->SetActive(true);
    for (int frame = 0; frame < 20; ++frame) {
      Frames(1);
      for (FlightCoin* coin : LayerCoins())
        ASSERT_FALSE(coin->sceneObject()->activeSelf() && !coin->IsFlying()) << "a frozen coin at frame " << frame;
      // If the two numbers differ, a coin has left the pool that the effect no longer tracks and
      // so could not recall.
      ASSERT_EQ(InUse(), static_cast<int>(fx->CoinsInFlight())) << "every coin out of the pool is tracked";
    }
    // In the other two cases the shower goes on and its fresh coins may land, so landed proves
    // nothing there.
    if (r.launchingStops) {
      EXPECT_EQ(landed, landedBefore) << "no recalled coin flies on";
    }
    // The effect goes first so that it launches nothing more, then Cleanup recalls what is left,
    // and the next case starts without coins from this one.
    scene.Destroy(fx->sceneObject());
    SignalExt::Fire(Data::Hub::Cleanup);
    Frames(1);
  }
}

TEST_F(CoinShowerTest, AnEffectRecallsOnlyItsOwnCoinsNotLandedOnesThatAnotherEffectFlies) {
  FlightCoinFX* first = MakeFx("First");
  FlightCoinFX* second = MakeFx("Second");
  // 5 coins are exactly one batch, so a whole shower is in the air at once. Both effects use the
  // same template and therefore share a pool.
  first->_coinsToSpawn = 5;
  second->_coinsToSpawn = 5;
  Frames(1);
  first->DoAnimation();
  Frames(20);
  ASSERT_EQ(landed, 5);
  second->DoAnimation();  // takes the coins the first one flew
  Frames(2);
  ASSERT_EQ(second->CoinsInFlight(), 5u);
  // The first effect must have forgotten its coins when they landed. If it still held them,
  // switching it off would pull these same 5 away from the second.
  first->sceneObject()->SetActive(false);
  EXPECT_EQ(second->CoinsInFlight(), 5u);
  EXPECT_EQ(InUse(), 5);
  Frames(20);
  EXPECT_EQ(landed, 10);
  EXPECT_EQ(InUse(), 0);
}

TEST_F(CoinShowerTest, AShowerThatCannotFlyCompletesAtOnceWithAWarning) {
  struct Setting {
    const char* what;
    float coins;
    int batch;
  };
  // A batch of 0 or less would never bring the spawned count up to 20, so such a shower could not
  // end by launching its coins.
  const Setting settings[] = {{"a batch of 0", 20, 0}, {"a batch below 0", 20, -3}, {"no coins", 0, 5}};
  for (const Setting& s : settings) {
    SCOPED_TRACE(s.what);
    // A new capture for each case, so the warning has to come from this case and not from an
    // earlier one.
    engine::LogCapture log;
    FlightCoinFX* fx = MakeFx();
    fx->_coinsToSpawn = s.coins;
    fx->_coinSpawnBatch = s.batch;
    int completes = 0;
    engine::Subscription sub = fx->Complete.Subscribe([&] { ++completes; });
    fx->DoAnimation();
    // No frame has run since DoAnimation, so Complete must have been raised inside that call. A
    // caller waiting for it is released even though no coin flies.
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "FlightCoinFX::"));
    EXPECT_FALSE(fx->IsLaunching());
    Frames(10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(InUse(), 0);
    scene.Destroy(fx->sceneObject());
    Frames(1);
  }
}

TEST_F(CoinShowerTest, CoinsWithNoFlightTimeLandOnTheirFirstStep) {
  TemplateCoin()->_durationRnd = 0.0f;
  engine::LogCapture log;
  FlightCoinFX* fx = MakeFx();
  fx->_durationPerCoin = 0.0f;
  Frames(1);
  fx->DoAnimation();
  // Unlike a bad batch size, a missing flight time only warns; the shower still runs.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "FlightCoinFX::"));
  Frames(2);  // the first batch launched, then landed
  EXPECT_EQ(landed, 5);
  Frames(20);
  EXPECT_EQ(landed, 20);
  EXPECT_EQ(InUse(), 0);
  for (FlightCoin* coin : LayerCoins()) {
    const glm::vec3 p = Flow::PointOf(*coin->sceneObject());
    // Progress worked out as elapsed time over a duration of 0 would not be finite, and a position
    // computed from it would be lost.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  }
}

TEST_F(CoinShowerTest, ANewShowerWaitsOutThePauseLeftByThePreviousBatch) {
  // The pause after a batch is 0.1 s +/- 0.02: still running one 1/16 s
  // frame later, over after two. A new shower does not cut it short, neither
  // while the last one launches nor after it has completed.
  FlightCoinFX* fx = MakeFx();
  Frames(1);
  fx->DoAnimation();
  Frames(1);
  ASSERT_EQ(fx->SpawnedCoins(), 5);
  fx->DoAnimation();  // restarted while launching
  // DoAnimation resets the count at once, but the pause that is already running stays.
  EXPECT_EQ(fx->SpawnedCoins(), 0);
  Frames(1);
  EXPECT_EQ(fx->SpawnedCoins(), 0) << "the pause left over still runs";
  Frames(1);
  EXPECT_EQ(fx->SpawnedCoins(), 5);

  int frames = 0;
  while (fx->IsLaunching() && frames < 40) Frames(1), ++frames;
  ASSERT_FALSE(fx->IsLaunching());
  ASSERT_EQ(fx->SpawnedCoins(), 20);
  Frames(10);  // idle: the pause after the last batch is not counted down
  fx->DoAnimation();
  Frames(1);
  // The ten idle frames would have used up the pause several times over. It still holds back the
  // first batch, so it runs down only while a shower is launching.
  EXPECT_EQ(fx->SpawnedCoins(), 0) << "the pause after the last batch of the previous shower";
  Frames(1);
  EXPECT_EQ(fx->SpawnedCoins(), 5);
}
