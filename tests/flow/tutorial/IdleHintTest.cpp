// The hint that comes back after the tutorial, in a real headless spa: it
// waits for the player to idle, points at the most useful move, follows a
// half-made serve at once, and any tap sends it away.
#include <gtest/gtest.h>

#include "engine/input/FocusNavigator.h"
#include "engine/input/Input.h"
#include "flow/level/FinishButton.h"
#include "flow/tutorial/IdleHint.h"
#include "flow/tutorial/TutorialUI.h"
#include "indicators/Ghost3DButton.h"
#include "profile/PlayerProfile.h"
#include "spa/BasicMassageTable.h"
#include "spa/BasicVisitor.h"
#include "spa/BasicWaitingSeat.h"
#include "spa/PatienceHold.h"
#include "spa/Seats.h"
#include "spa/Selection.h"
#include "spa/Tables.h"
#include "support/SpaWorld.h"

using Flow::IdleHint;
using Profile::PlayerProfile;

namespace {

struct IdleHintTest : ::testing::Test {
  testing_support::SpaWorld world{{testing_support::SmallLevelJson()}};
  IdleHint* hint = nullptr;
  Spa::BasicWaitingSeat* seat1 = nullptr;

  void SetUp() override {
    world.RunFrame();
    hint = world.Get<IdleHint>("Tutorial");
    seat1 = world.Get<Spa::BasicWaitingSeat>("Seat 1");
    ASSERT_TRUE(hint && seat1);
  }
  bool Seated() const { return seat1->visitor && seat1->visitor->IsInteractable(); }
  // A tap that reaches nothing of the spa: a corner of the screen.
  void TapNowhere() { engine::Input::QueueTap({5.0f, 5.0f}); }
  const engine::SceneObject* Badge(const Spa::BasePlaceManager* manager) const {
    return manager->unlockButton->BadgePlace();
  }
};

}  // namespace

TEST_F(IdleHintTest, WaitsForIdlenessPointsAtTheSeatedVisitorAndATapSendsItAway) {
  PlayerProfile::SetTutorialIsDone(true);
  world.RunUntil([&] { return Seated(); }, 30.0f);
  ASSERT_TRUE(Seated());
  TapNowhere();
  world.RunFrame();
  world.RunSeconds(IdleHint::kIdleSeconds - 0.5f);
  EXPECT_FALSE(hint->IsHandShown()) << "a player who taps is not pestered";
  world.RunSeconds(0.6f);
  ASSERT_TRUE(hint->IsHandShown());
  EXPECT_EQ(hint->Target(), seat1->sceneObject());

  TapNowhere();
  world.RunFrame();
  EXPECT_FALSE(hint->IsHandShown()) << "any tap hides it";
  world.RunSeconds(IdleHint::kIdleSeconds + 0.1f);
  EXPECT_TRUE(hint->IsHandShown()) << "and idling brings it back";

  // A player moving the keys' focus ring round the spa is not idle either
  // (the visitor waits meanwhile).
  Spa::PatienceHold::Take();
  for (int i = 0; i < 3; ++i) {
    engine::FocusNavigator::Queue(engine::FocusAction::Next);
    world.RunSeconds(IdleHint::kIdleSeconds * 0.7f);
    EXPECT_FALSE(hint->IsHandShown()) << "focus move " << i;
  }
  world.RunSeconds(IdleHint::kIdleSeconds * 0.4f);
  EXPECT_TRUE(hint->IsHandShown());
  Spa::PatienceHold::Give();

  // Choosing the visitor is half a serve: the table is shown at once.
  world.Tap(seat1->visitor->sceneObject(), 0.9f);
  world.RunFrame();
  world.RunFrame();
  ASSERT_TRUE(Spa::Selection::GotVisitor());
  ASSERT_TRUE(hint->IsHandShown());
  const auto* table = dynamic_cast<const Spa::BasicMassageTable*>(
      hint->Target() != nullptr ? hint->Target()->GetComponent<Spa::BasicMassageTable>() : nullptr);
  ASSERT_TRUE(table);
  EXPECT_TRUE(table->IsFree());
}

TEST_F(IdleHintTest, NeverTalksOverTheTutorial) {
  ASSERT_FALSE(PlayerProfile::TutorialIsDone());
  world.RunUntil([&] { return Seated(); }, 30.0f);
  world.RunSeconds(IdleHint::kIdleSeconds * 3.0f);
  EXPECT_FALSE(hint->IsHandShown());
  EXPECT_TRUE(world.Get<Flow::TutorialUI>("Tutorial")->IsHandShown()) << "the tutorial's hand guides instead";
}

// Which move wins when several are open, with the seated visitor always there.
TEST_F(IdleHintTest, PointsAtTheMostUsefulMoveFirst) {
  PlayerProfile::SetTutorialIsDone(true);
  world.RunUntil([&] { return Seated(); }, 30.0f);
  ASSERT_TRUE(Seated());
  Spa::PatienceHold::Take();  // the visitor stays through every case
  Spa::Seats* seats = Spa::Seats::Instance();
  Spa::Tables* tables = Spa::Tables::Instance();
  struct Case {
    const char* what;
    std::int64_t balance;
    bool allTables;
    const engine::SceneObject* expected;
  };
  // Small level: seat 2 costs 50, table 3 costs 100, the level 300.
  const Case cases[] = {
      {"nothing affordable: the visitor", 0, false, seat1->sceneObject()},
      {"only the seat: its badge", 60, false, Badge(seats)},
      {"seat and table: the table's badge", 150, false, Badge(tables)},
      {"the level can be finished: Finish", 1000, true, Flow::FinishButton::Instance()->sceneObject()},
  };
  for (const Case& c : cases) {
    if (c.allTables) tables->SetUnlockedIndex(3);
    PlayerProfile::SetSoftCurrency(c.balance);
    world.RunSeconds(IdleHint::kIdleSeconds + 0.1f);
    ASSERT_TRUE(Seated()) << c.what;
    EXPECT_TRUE(hint->IsHandShown()) << c.what;
    EXPECT_EQ(hint->Target(), c.expected) << c.what;
  }
  Spa::PatienceHold::Give();
}
