// Coins changing hands on a real headless spa: a payment sends a shower from
// the visitor's screen position to the counter, which counts up; a purchase
// counts it down without coins; every coin goes home.
#include <gtest/gtest.h>

#include "data/Hub.h"
#include "engine/core/Scene.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/render/Camera.h"
#include "engine/text/NumberFormat.h"
#include "flow/coins/CashSpawnerController.h"
#include "flow/coins/FlightCoinFX.h"
#include "flow/coins/SoftCurrencyPanel.h"
#include "flow/coins/UIPoint.h"
#include "pooling/PoolingExt.h"
#include "profile/PlayerProfile.h"
#include "spa/BasicVisitor.h"
#include "spa/BasicWaitingSeat.h"
#include "spa/CurrencyFeedback.h"
#include "spa/Seats.h"
#include "support/SpaWorld.h"

using Profile::PlayerProfile;
using namespace Spa;

namespace {

// Each test starts on a spa that has already run for 0.1 s, because SetUp looks up the counter and
// the coin effect by name in the running scene. The payment or purchase then goes through the
// game's own calls, and landed counts each coin arrival the hub announces. subscriptions is the
// last member and so is destroyed first, while the counter its handler writes to still exists.
struct CoinRoadTest : ::testing::Test {
  testing_support::SpaWorld world{{testing_support::SmallLevelJson()}, 9};
  UI::SoftCurrencyPanel* panel = nullptr;
  FX::CoinFX::FlightCoinFX* fx = nullptr;
  int landed = 0;
  engine::ReleaseList subscriptions;

  void SetUp() override {
    world.RunSeconds(0.1f);
    panel = world.Get<UI::SoftCurrencyPanel>("Balance");
    fx = world.Get<FX::CoinFX::FlightCoinFX>("Coin Effect");
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use panel and fx
    // without checking them again.
    ASSERT_TRUE(panel && fx);
    ASSERT_NE(Flow::CashSpawnerController::Instance(), nullptr);
    subscriptions.Add(Data::Hub::CoinFlightComplete.Subscribe([this] { ++landed; }));
  }
  int CoinsOutOfThePool() {
    // The pool is looked up by the effect's own template, and the result is used unchecked, so the
    // pool must exist before this is called.
    return Pooling::PoolingExt::GenericPooler()->FindPool(fx->_coinTemplate.Get())->InUseElementsCount();
  }
};

}  // namespace

TEST_F(CoinRoadTest, APaymentShowersCoinsFromTheVisitorToTheCounterWhichCountsUp) {
  BasicVisitor* visitor = world.Get<BasicWaitingSeat>("Seat 1")->visitor.Get();
  ASSERT_NE(visitor, nullptr);
  PlayerProfile::SetSoftCurrency(1000);
  visitor->Pay();

  // No frame runs between Pay and these reads, so the visitor cannot have walked on and both
  // points belong to the same moment.
  const glm::vec3 seen = engine::Camera::main()->WorldToScreenPoint(visitor->sceneObject()->GetPosition());
  const glm::vec3 start = Flow::PointOf(*world.Find("Coin Start"));
  EXPECT_NEAR(start.x, seen.x, 0.5f);
  EXPECT_NEAR(start.y, seen.y, 0.5f);
  EXPECT_TRUE(fx->IsLaunching());
  EXPECT_TRUE(panel->IsCounting());
  EXPECT_EQ(panel->StartCurrency(), 1000);
  EXPECT_EQ(panel->EndCurrency(), 1000 + visitor->reward);

  world.RunFrame();
  EXPECT_GT(CoinsOutOfThePool(), 0);
  world.RunSeconds(1.5f);
  // Each landing raises the hub event once, so 20 means that the whole shower arrived and no coin
  // was counted twice.
  EXPECT_EQ(landed, 20);
  EXPECT_EQ(CoinsOutOfThePool(), 0) << "every coin back in its pool after landing";
  EXPECT_FALSE(panel->IsCounting());
  EXPECT_EQ(panel->_valueText->text, engine::NumberFormat::Format(1000 + visitor->reward, "en"));
}

TEST_F(CoinRoadTest, APurchaseCountsTheCounterDownByThePriceWithoutCoins) {
  PlayerProfile::SetSoftCurrency(500);
  world.Tap(Seats::Instance()->unlockButton->sceneObject());
  world.RunFrame();
  // The price is 500 - 450 = 50. The checks below rest on this purchase, so a failure here ends
  // the test.
  ASSERT_EQ(PlayerProfile::SoftCurrency(), 450);
  EXPECT_TRUE(panel->IsCounting());
  EXPECT_EQ(panel->StartCurrency(), 500);
  EXPECT_EQ(panel->EndCurrency(), 450);
  EXPECT_EQ(panel->_valueText->text, "500") << "the count starts from the old balance";
  EXPECT_FALSE(fx->IsLaunching());
  world.RunSeconds(1.3f);
  EXPECT_EQ(panel->_valueText->text, "450");
}

TEST_F(CoinRoadTest, ADestroyedControllerIsNoLongerTheDoorAndHearsNoPayment) {
  Flow::CashSpawnerController* controller = Flow::CashSpawnerController::Instance();
  engine::Scene::Current().Destroy(controller->sceneObject());
  world.RunFrame();
  EXPECT_EQ(Flow::CashSpawnerController::Instance(), nullptr);
  // Zero subscribers shows that the controller took its own subscription with it and that nothing
  // else listens for payments.
  EXPECT_EQ(CurrencyFeedback::VisitorPaidAt.SubscriberCount(), 0u);
  Flow::CashSpawnerController::AnimateValues(-10);  // nothing to do, nothing to crash
  world.Get<BasicWaitingSeat>("Seat 1")->visitor->Pay();
  EXPECT_FALSE(fx->IsLaunching());
}
