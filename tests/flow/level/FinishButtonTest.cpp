// The finish button on a real headless spa: when it can be pressed, what one
// press pays and changes, and that the next-level sequence lets nothing
// through (no second press, no taps on the old layout) until the next layout
// is shown.
#include <gtest/gtest.h>

#include "debug/DebugOptions.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "flow/level/FinishButton.h"
#include "flow/coins/SoftCurrencyPanel.h"
#include "profile/PlayerProfile.h"
#include "spa/BasicVisitor.h"
#include "spa/BasicWaitingSeat.h"
#include "spa/LevelManager.h"
#include "spa/Selection.h"
#include "spa/Tables.h"
#include "support/SpaWorld.h"

using Flow::FinishButton;
using Profile::PlayerProfile;
using namespace Spa;

namespace {

// The small level costs 300 to finish; its last table costs 100.
struct FinishTest : ::testing::Test {
  testing_support::SpaWorld world{{testing_support::SmallLevelJson()}, 5};
  FinishButton* finish = nullptr;
  int finished = 0;
  engine::Subscription onFinished;

  void SetUp() override {
    world.RunFrame();
    finish = FinishButton::Instance();
    ASSERT_NE(finish, nullptr);
    ASSERT_EQ(finish->sceneObject()->GetName(), FinishButton::kObjectName);
    onFinished = FinishButton::Finished.Subscribe([this](const Flow::FinishedLevel&) { ++finished; });
  }
  bool CanPress() const { return finish->button->IsInteractable(); }
  void BuyLastTable() {
    PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() + 100);
    world.Tap(Tables::Instance()->unlockButton->sceneObject());
    world.RunFrame();
    ASSERT_TRUE(Tables::IsAllUnlocked());
  }
  // A tap where a player presses the button.
  void Press() {
    engine::Input::QueueTap(finish->sceneObject()->GetComponent<engine::UIRect>()->GetScreenRect().center());
    world.RunFrame();
  }
};

}  // namespace

TEST_F(FinishTest, ABalanceEqualToThePriceWithEveryTableBoughtFinishesTheLevelToZero) {
  BuyLastTable();
  EXPECT_FALSE(CanPress()) << "0 coins do not cover 300";
  PlayerProfile::SetSoftCurrency(300);
  EXPECT_TRUE(CanPress());
  EXPECT_EQ(finish->text->text, "300");
  Press();
  EXPECT_EQ(PlayerProfile::SoftCurrency(), 0);
  EXPECT_EQ(finished, 1);
}

TEST_F(FinishTest, ALockedTableKeepsItShutWhateverTheBalanceUntilTheTableIsBought) {
  PlayerProfile::SetSoftCurrency(1000);
  EXPECT_FALSE(CanPress());
  Press();
  EXPECT_EQ(PlayerProfile::SoftCurrency(), 1000) << "a press on a shut button pays nothing";
  EXPECT_EQ(finished, 0);
  BuyLastTable();  // the balance drops first, then the last table appears
  EXPECT_TRUE(CanPress()) << "re-checked once the last table is bought";
}

TEST_F(FinishTest, WithNoTablesManagerThePriceIsTheLargestAndTheButtonStaysShut) {
  engine::Scene::Current().Destroy(LevelManager::Instance()->currentLevel->sceneObject());
  world.RunFrame();
  ASSERT_EQ(Tables::Instance(), nullptr);
  PlayerProfile::SetSoftCurrency(9'000'000'000'000'000'000);
  EXPECT_EQ(finish->text->text, "9,223,372,036,854,775,807");
  EXPECT_FALSE(CanPress());
}

TEST_F(FinishTest, OnePressPaysOnceAndTheSequenceLetsNothingThroughUntilTheNextLayout) {
  BuyLastTable();
  // A visitor waits on Seat 1, ready to be tapped.
  auto* seat = world.Get<BasicWaitingSeat>("Seat 1");
  const auto seated = [seat] {
    BasicVisitor* v = seat->visitor.Get();
    return v != nullptr && v->IsInteractable() && v->place.Get() == seat;
  };
  world.RunUntil(seated, 30.0f);
  ASSERT_TRUE(seated());
  PlayerProfile::SetSoftCurrency(1000);
  Tables* oldTables = Tables::Instance();
  Press();
  // Everything the press changes, at once, before the fader is dark.
  EXPECT_EQ(PlayerProfile::SoftCurrency(), 700);
  EXPECT_EQ(PlayerProfile::CurrentLevel(), 1);
  EXPECT_EQ(PlayerProfile::UnlockedSeatsIndex(), 0);
  EXPECT_EQ(PlayerProfile::UnlockedTablesIndex(), 0);
  EXPECT_TRUE(PlayerProfile::TutorialIsDone());
  auto* panel = world.Get<UI::SoftCurrencyPanel>("Balance");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsCounting());
  EXPECT_EQ(panel->StartCurrency(), 1000) << "the counter counts down by the price";
  EXPECT_EQ(panel->EndCurrency(), 700);
  engine::UIImage* fader = finish->levelCompleteFader.Get();
  EXPECT_TRUE(fader->sceneObject()->activeInHierarchy());
  EXPECT_LT(fader->color.a, FinishButton::kFaderAlpha);

  // The old layout stays, every table bought; more coins must not re-arm it.
  world.RunSeconds(1.0f);
  EXPECT_NEAR(fader->color.a, FinishButton::kFaderAlpha, 1e-4f);
  PlayerProfile::SetSoftCurrency(5000);
  EXPECT_FALSE(CanPress());
  Press();
  EXPECT_EQ(PlayerProfile::SoftCurrency(), 5000) << "no second payment";
  EXPECT_EQ(PlayerProfile::CurrentLevel(), 1) << "no level skipped";
  // A tap on the waiting visitor below the fader is swallowed.
  ASSERT_TRUE(seated()) << "the visitor has more patience than this";
  world.Tap(seat->visitor->sceneObject());
  world.RunFrame();
  EXPECT_FALSE(Selection::Instance()->Visitor) << "the fader holds the tap";
  EXPECT_EQ(Tables::Instance(), oldTables);

  world.RunSeconds(2.0f);  // past 3 s: the next layout, from its free places
  ASSERT_NE(Tables::Instance(), nullptr);
  EXPECT_NE(Tables::Instance(), oldTables);
  EXPECT_FALSE(Tables::IsAllUnlocked());
  EXPECT_TRUE(fader->sceneObject()->activeInHierarchy()) << "clearing";
  world.RunSeconds(0.6f);
  EXPECT_FALSE(fader->sceneObject()->activeInHierarchy());
  EXPECT_FALSE(finish->IsSequenceRunning());
  EXPECT_FALSE(CanPress()) << "the new layout's last table is locked";
  EXPECT_EQ(finished, 1);
}

// A fail screen raised while the fader is dark hides the HUD, and with it the
// button; the sequence must still show the next layout, and the layout it
// leaves behind must never be paid for twice.
TEST_F(FinishTest, AScreenRaisedDuringTheSequenceNeitherCutsItNorLetsTheLevelBePaidAgain) {
  BuyLastTable();
  PlayerProfile::SetSoftCurrency(1000);
  Tables* oldTables = Tables::Instance();
  Press();
  ASSERT_EQ(finished, 1);
  world.RunSeconds(1.0f);
  Debug::DebugOptions::FailLevel();
  world.RunSeconds(0.5f);
  ASSERT_FALSE(finish->sceneObject()->activeInHierarchy()) << "the HUD hid with the fail screen";

  world.RunSeconds(2.0f);  // past 3 s from the press
  ASSERT_NE(Tables::Instance(), nullptr);
  EXPECT_NE(Tables::Instance(), oldTables) << "the next layout is shown behind the fail screen";
  EXPECT_FALSE(Tables::IsAllUnlocked());
  world.RunSeconds(0.6f);
  EXPECT_FALSE(finish->levelCompleteFader->sceneObject()->activeInHierarchy()) << "the fader cleared";

  world.Press("Retry");
  world.RunSeconds(0.5f);
  ASSERT_TRUE(finish->sceneObject()->activeInHierarchy());
  EXPECT_FALSE(finish->IsSequenceRunning());
  PlayerProfile::SetSoftCurrency(5000);
  EXPECT_FALSE(CanPress()) << "the new layout's last table is locked";
  Press();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(PlayerProfile::SoftCurrency(), 5000);
  EXPECT_EQ(PlayerProfile::CurrentLevel(), 1) << "no layout skipped";
}
