// The first-time tutorial in a real headless spa: where the hand points,
// when the step moves on (only ever forwards), and how it survives a restart
// through the real save file.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"
#include "engine/world/World.h"
#include "data/Hub.h"
#include "flow/tutorial/TutorialUI.h"
#include "profile/PlayerProfile.h"
#include "spa/BasicMassageTable.h"
#include "spa/BasicVisitor.h"
#include "spa/BasicWaitingSeat.h"
#include "spa/LevelManager.h"
#include "spa/PatienceHold.h"
#include "spa/Seats.h"
#include "spa/Selection.h"
#include "spa/Tables.h"
#include "support/SpaWorld.h"

using namespace Spa;
using Flow::TutorialUI;
using Profile::PlayerProfile;
using Pref = Treatment::IconsInfo::EPreference;

namespace {

// Where the hand's pivot (the point it was placed on) is on the screen.
glm::vec2 HandPoint(const TutorialUI& tutorial) {
  // The pivot is a fraction of the rect's size, so a rect at (200, 300) sized 100 by 80 with pivot
  // (0.5, 0.25) gives the point (250, 320).
  const auto* rect = tutorial.hand->sceneObject()->GetComponent<engine::UIRect>();
  const engine::ScreenRect r = rect->GetScreenRect();
  return r.min + r.size * rect->pivot;
}

// Projects a world position and drops the third component, leaving screen coordinates that can be
// compared directly with HandPoint. The tests allow a distance of one unit between the two.
glm::vec2 ScreenOf(const engine::SceneObject* object) {
  return glm::vec2(engine::Camera::main()->WorldToScreenPoint(object->GetPosition()));
}

// The spa sits in an optional so that the restart test can destroy it and build another in its
// place. The raw pointers beside it belong to the current world or level: Boot fetches them again
// after a restart, and a test that swaps the level must fetch seat1 itself.
struct TutorialTest : ::testing::Test {
  std::optional<testing_support::SpaWorld> world{std::in_place,
                                                 std::vector<std::string>{testing_support::SmallLevelJson()}};
  TutorialUI* tutorial = nullptr;
  BasicWaitingSeat* seat1 = nullptr;

  void SetUp() override { Boot(); }

  // Needs one frame before the lookups. Used for the first start and again after each restart,
  // when the old pointers are dead.
  void Boot() {
    world->RunFrame();
    tutorial = world->Get<TutorialUI>("Tutorial");
    seat1 = world->Get<BasicWaitingSeat>("Seat 1");
    ASSERT_TRUE(tutorial && seat1);
  }
  BasicMassageTable* Table(const char* name) const { return world->Get<BasicMassageTable>(name); }
  // A seat holds its visitor while that visitor is still walking in, so a non-null handle alone
  // does not mean that it can be tapped.
  bool SeatedOn1() const { return seat1->visitor && seat1->visitor->IsInteractable(); }
  // Runs until a visitor can be tapped on Seat 1, then one frame for the hand.
  BasicVisitor* WaitForSeatedVisitor(Pref preference) {
    // Returns null on a timeout, so callers assert on the result. EXPECT is used here because a
    // fatal ASSERT needs a function returning void.
    world->RunUntil([&] { return SeatedOn1(); }, 30.0f);
    EXPECT_TRUE(SeatedOn1());
    if (!SeatedOn1()) return nullptr;
    // Overrides whatever the visitor asked for, which decides the tables that can take it. The
    // frame after it lets the tutorial see the change.
    seat1->visitor->preference = preference;
    world->RunFrame();
    return seat1->visitor.Get();
  }
  void Tap(const engine::SceneObject* object, float lift) {
    // Two frames pass before returning, so callers can check the selection, the hand and the step
    // straight away.
    world->Tap(object, lift);
    world->RunFrame();
    world->RunFrame();
  }
  void ChooseVisitor(const BasicVisitor* visitor) { Tap(visitor->sceneObject(), 0.9f); }
  void ChooseTable(const BasicMassageTable* table) { Tap(table->sceneObject(), 0.5f); }
  // Restarts the tutorial at the stored step, as re-showing the HUD does.
  void Reenable() {
    // Writing the step to the profile does not restart the component, so tests that set a step
    // call this next.
    tutorial->SetEnabled(false);
    tutorial->SetEnabled(true);
    world->RunFrame();
  }
};

}  // namespace

TEST_F(TutorialTest, TheHandWaitsForATappableVisitorThenPointsAtItsTableAndHidesWhenItIsSent) {
  // Stops as soon as the seat has a visitor, earlier than WaitForSeatedVisitor would, to catch the
  // stretch in which the hand must still be hidden.
  world->RunUntil([&] { return seat1->visitor.Get() != nullptr; }, 30.0f);
  ASSERT_TRUE(seat1->visitor);
  EXPECT_FALSE(tutorial->IsHandShown()) << "the visitor is still walking in";
  BasicVisitor* visitor = WaitForSeatedVisitor(Pref::None);
  ASSERT_TRUE(visitor);
  EXPECT_TRUE(tutorial->IsHandShown());
  EXPECT_NEAR(glm::distance(HandPoint(*tutorial), ScreenOf(seat1->sceneObject())), 0.0f, 1.0f);

  ChooseVisitor(visitor);
  ASSERT_TRUE(Selection::GotVisitor());
  EXPECT_EQ(tutorial->PointedTable(), Table("Table 1"));
  EXPECT_TRUE(tutorial->IsHandShown());
  EXPECT_NEAR(glm::distance(HandPoint(*tutorial), ScreenOf(Table("Table 1")->sceneObject())), 0.0f, 1.0f);

  ChooseTable(Table("Table 1"));
  EXPECT_EQ(Table("Table 1")->visitor.Get(), visitor);
  EXPECT_FALSE(tutorial->IsHandShown());
  EXPECT_EQ(PlayerProfile::TutorialStep(), TutorialUI::kBuySeat);
}

TEST_F(TutorialTest, TheHandPointsAtTheFirstFreeTableThatTakesTheVisitorAndPassesOverOneNoneTakes) {
  // Table 1 is plain, Table 2 offers head massages, Table 3 (aromatherapy) is locked.
  struct Case {
    // Table 1 cannot give a head massage, so the hand goes on to Table 2. Vip is satisfied by the
    // plain Table 1, which comes first. Aromaterapy has no open table until Table 3 is unlocked.
    Pref preference;
    const char* pointed;
    bool servableAtOnce;  // false: no free table takes it until Table 3 is bought
  } cases[] = {{Pref::Head_Massage, "Table 2", true}, {Pref::Vip, "Table 1", true}, {Pref::Aromaterapy, "Table 3", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.preference));
    BasicVisitor* visitor = WaitForSeatedVisitor(c.preference);
    ASSERT_TRUE(visitor);
    world->RunFrame();
    if (!c.servableAtOnce) {
      // Pointed at, it would have the newcomer tap a seat that leads nowhere.
      EXPECT_FALSE(tutorial->IsHandShown()) << "a visitor no free table takes is passed over";
      // Opens the table without going through OnUnlockButton, so no purchase is made and the step
      // is still kSendVisitor at the end of the case.
      Tables::Instance()->SetUnlockedIndex(3);  // now a table can take it
      world->RunFrame();
      world->RunFrame();
    }
    ASSERT_TRUE(tutorial->IsHandShown());
    EXPECT_NEAR(glm::distance(HandPoint(*tutorial), ScreenOf(seat1->sceneObject())), 0.0f, 1.0f);
    ChooseVisitor(visitor);
    ASSERT_TRUE(Selection::GotVisitor());
    EXPECT_TRUE(tutorial->IsHandShown());
    EXPECT_EQ(tutorial->PointedTable(), Table(c.pointed));
    // Cancel: the visitor gives up its wait, and the step starts over.
    Selection::Instance()->Clear();
    world->RunFrame();
    world->RunFrame();
    EXPECT_EQ(tutorial->PointedTable(), nullptr);
    EXPECT_EQ(PlayerProfile::TutorialStep(), TutorialUI::kSendVisitor);
    // Empties Seat 1 so that the next case gets a new visitor instead of this one with its
    // preference rewritten.
    visitor->ExitWithoutPay();
    world->RunUntil([&] { return !seat1->visitor; }, 5.0f);
  }
}

TEST_F(TutorialTest, AVisitorSentToAnotherTableLeavesTheStepAtZeroAndTheHandReturnsForTheNext) {
  BasicVisitor* visitor = WaitForSeatedVisitor(Pref::None);
  ASSERT_TRUE(visitor);
  ChooseVisitor(visitor);
  ASSERT_EQ(tutorial->PointedTable(), Table("Table 1"));
  // With no preference the visitor is accepted by Table 2 as well, so the send succeeds, but not
  // at the table the hand pointed at.
  ChooseTable(Table("Table 2"));
  EXPECT_EQ(Table("Table 2")->visitor.Get(), visitor);
  EXPECT_FALSE(tutorial->IsHandShown());
  EXPECT_EQ(PlayerProfile::TutorialStep(), TutorialUI::kSendVisitor);
  world->RunUntil([&] { return SeatedOn1(); }, 30.0f);
  world->RunFrame();
  EXPECT_TRUE(tutorial->IsHandShown()) << "the next seated visitor is pointed at";
}

TEST_F(TutorialTest, TappingTheTableFirstAndThenThePointedVisitorServesItAndMovesTheStep) {
  BasicVisitor* visitor = WaitForSeatedVisitor(Pref::None);
  ASSERT_TRUE(visitor);
  // No visitor is selected yet when the table is tapped, so it is the second tap, on the visitor,
  // that completes the send.
  ChooseTable(Table("Table 1"));
  ChooseVisitor(visitor);
  ASSERT_EQ(Table("Table 1")->visitor.Get(), visitor) << "the two taps in this order serve too";
  EXPECT_EQ(PlayerProfile::TutorialStep(), TutorialUI::kBuySeat);
  EXPECT_FALSE(tutorial->IsHandShown());
}

TEST_F(TutorialTest, TheHandLeavesASeatWhoseVisitorIsGoneForTheNextSeatedVisitor) {
  Seats::Instance()->SetUnlockedIndex(2);
  auto* seat2 = world->Get<BasicWaitingSeat>("Seat 2");
  ASSERT_TRUE(seat2);
  // Stricter than SeatedOn1: the visitor's own place must also refer back to this seat, so both
  // sides of the link agree.
  auto seated = [](const BasicWaitingSeat* seat) {
    return seat->visitor && seat->visitor->IsInteractable() && seat->visitor->place.Get() == seat;
  };
  world->RunUntil([&] { return seated(seat1) && seated(seat2); }, 40.0f);
  ASSERT_TRUE(seated(seat1) && seated(seat2));
  world->RunFrame();
  ASSERT_TRUE(tutorial->IsHandShown());
  // Whichever seat the hand points at, its visitor walks out.
  const bool onSeat1 = glm::distance(HandPoint(*tutorial), ScreenOf(seat1->sceneObject())) < 1.0f;
  BasicWaitingSeat* left = onSeat1 ? seat1 : seat2;
  BasicWaitingSeat* stays = onSeat1 ? seat2 : seat1;
  // If the hand was not on Seat 1 the code above took it to be on Seat 2. This stops the test when
  // it was on neither, before the wrong visitor is sent away.
  ASSERT_NEAR(glm::distance(HandPoint(*tutorial), ScreenOf(left->sceneObject())), 0.0f, 1.0f);
  left->visitor->ExitWithoutPay();
  world->RunSeconds(0.2f);
  EXPECT_TRUE(tutorial->IsHandShown());
  EXPECT_NEAR(glm::distance(HandPoint(*tutorial), ScreenOf(stays->sceneObject())), 0.0f, 1.0f)
      << "the hand must point at the visitor still waiting";
}

TEST_F(TutorialTest, ASeatEmptiedOrALevelSwappedMidStepRestartsTheStepWithoutTouchingDeadObjects) {
  // The seat empties while its visitor still walks in.
  world->RunUntil([&] { return seat1->visitor.Get() != nullptr; }, 30.0f);
  ASSERT_TRUE(seat1->visitor && !seat1->visitor->IsInteractable());
  // Clears the seat directly instead of sending the visitor out, so the tutorial has to notice the
  // empty seat by itself.
  seat1->Set(nullptr);
  world->RunSeconds(0.5f);
  EXPECT_FALSE(tutorial->IsHandShown());

  // The level is replaced while the hand points at one of its tables.
  BasicVisitor* visitor = WaitForSeatedVisitor(Pref::None);
  ASSERT_TRUE(visitor);
  ChooseVisitor(visitor);
  ASSERT_TRUE(tutorial->PointedTable());
  // Replaces the seats and tables, so visitor and the old seat1 must not be used after this. The
  // tutorial component outlives the swap and stays valid.
  LevelManager::Instance()->NextLevel();
  world->RunSeconds(0.5f);
  EXPECT_EQ(tutorial->PointedTable(), nullptr) << "the old level's table is gone";
  EXPECT_EQ(PlayerProfile::TutorialStep(), TutorialUI::kSendVisitor);
  seat1 = world->Get<BasicWaitingSeat>("Seat 1");  // the new level's
  ASSERT_TRUE(WaitForSeatedVisitor(Pref::None));
  EXPECT_TRUE(tutorial->IsHandShown());
  EXPECT_NEAR(glm::distance(HandPoint(*tutorial), ScreenOf(seat1->sceneObject())), 0.0f, 1.0f);
}

TEST_F(TutorialTest, AFinishedTutorialHidesTheHandEvenInStepZeroAndNeverShowsItAgain) {
  ASSERT_TRUE(WaitForSeatedVisitor(Pref::None));
  ASSERT_TRUE(tutorial->IsHandShown());
  PlayerProfile::SetTutorialIsDone(true);  // as the finish button does
  world->RunFrame();
  EXPECT_FALSE(tutorial->IsHandShown());
  bool shown = false;
  // Looks at the hand after each of 1200 frames, so even a hand shown for a single frame is
  // caught. One check at the end would miss it.
  for (int i = 0; i < 60 * 20; ++i) {
    world->RunFrame();
    shown = shown || tutorial->IsHandShown();
  }
  EXPECT_FALSE(shown);
  // Starting the component again must respect the finished flag too, although the stored step was
  // never moved on by a serve.
  Reenable();
  EXPECT_FALSE(tutorial->IsHandShown());
}

TEST_F(TutorialTest, TheBuyStepsPointAtTheAffordableBadgeAndEachPurchaseMovesTheStepOnlyForwards) {
  PlayerProfile::SetTutorialStep(TutorialUI::kBuySeat);
  Reenable();
  EXPECT_FALSE(tutorial->IsHandShown()) << "Seat 2 costs 50, the balance is 0";
  // Exactly the price: a balance equal to the cost already counts as affordable.
  PlayerProfile::SetSoftCurrency(50);
  world->RunFrame();
  EXPECT_TRUE(tutorial->IsHandShown());
  const engine::SceneObject* anchor = Seats::Instance()->unlockButton->BadgePlace();
  ASSERT_TRUE(anchor);
  EXPECT_NEAR(glm::distance(HandPoint(*tutorial), ScreenOf(anchor)), 0.0f, 1.0f);

  // The table first: the tutorial is finished, and a later seat does not
  // bring a stored step 3 back to 2.
  PlayerProfile::SetSoftCurrency(100);
  // Buying the table during the seat step jumps straight to kFinished, without stopping at
  // kBuyTable.
  Tables::Instance()->OnUnlockButton();
  EXPECT_TRUE(PlayerProfile::TutorialIsDone());
  EXPECT_EQ(PlayerProfile::TutorialStep(), TutorialUI::kFinished);
  EXPECT_FALSE(tutorial->IsHandShown());
  PlayerProfile::SetSoftCurrency(50);
  Seats::Instance()->OnUnlockButton();
  // Proves that the seat really was bought. Otherwise the unchanged step below would show nothing.
  ASSERT_EQ(Seats::Instance()->GetUnlockedIndex(), 2);
  EXPECT_EQ(PlayerProfile::TutorialStep(), TutorialUI::kFinished);
}

TEST_F(TutorialTest, ABuyStepWithNothingLeftToBuyIsPassed) {
  // Two seats and three tables are all the small level has, so neither manager has a place left to
  // sell. The large balance rules out lack of money as the reason for a hidden hand.
  Seats::Instance()->SetUnlockedIndex(2);
  Tables::Instance()->SetUnlockedIndex(3);
  PlayerProfile::SetSoftCurrency(1000);
  PlayerProfile::SetTutorialStep(TutorialUI::kBuySeat);
  Reenable();
  world->RunFrame();
  EXPECT_TRUE(PlayerProfile::TutorialIsDone());
  EXPECT_EQ(PlayerProfile::TutorialStep(), TutorialUI::kFinished);
  EXPECT_FALSE(tutorial->IsHandShown()) << "no hand over a button that is not there";
}

TEST_F(TutorialTest, TheStepSurvivesARestartThroughTheSaveFileAndAFinishedTutorialNeverReturns) {
  // The first run's directory goes with its world; the restarts share a copy.
  const std::string dir = world->DataDir() + "-restarted";
  BasicVisitor* visitor = WaitForSeatedVisitor(Pref::None);
  ASSERT_TRUE(visitor);
  ChooseVisitor(visitor);
  ChooseTable(Table("Table 1"));
  ASSERT_EQ(PlayerProfile::TutorialStep(), TutorialUI::kBuySeat);
  // An empty string means success. The save must be on disk before the directory is copied.
  ASSERT_EQ(PlayerProfile::FinalSave(), "");
  std::filesystem::copy(world->DataDir(), dir, std::filesystem::copy_options::recursive);

  // Runs one more session on the copied directory. The engine world is declared first and the spa
  // is reset last, so the spa is gone before the world it ran in goes out of scope.
  auto restart = [&](auto&& check) {
    engine::World next;
    engine::World::Scope current(next);
    // emplace destroys any spa still held before building the new one, so on the first restart the
    // original directory must already have been copied.
    world.emplace(std::vector<std::string>{testing_support::SmallLevelJson()}, 1, testing_support::StartIn::Play, dir);
    Boot();
    check();
    // Saves what the check changed, which is how the second restart finds the tutorial finished.
    ASSERT_EQ(PlayerProfile::FinalSave(), "");
    world.reset();
  };
  restart([&] {
    EXPECT_EQ(PlayerProfile::TutorialStep(), TutorialUI::kBuySeat);
    EXPECT_FALSE(PlayerProfile::TutorialIsDone());
    world->RunUntil([&] { return SeatedOn1(); }, 30.0f);
    world->RunFrame();
    // Short of the seat's price, the hand shows how to earn it; step 0 is
    // not played again, and the patience hold stays with step 0.
    EXPECT_TRUE(tutorial->IsHandShown());
    EXPECT_NEAR(glm::distance(HandPoint(*tutorial), ScreenOf(seat1->sceneObject())), 0.0f, 1.0f);
    EXPECT_FALSE(Spa::PatienceHold::IsHeld());
    // Enough for both places: 150 less 50 for the seat leaves the 100 that the table costs. With
    // both affordable, the seat's badge is pointed at because the step is kBuySeat.
    PlayerProfile::SetSoftCurrency(150);
    world->RunFrame();
    world->RunFrame();
    EXPECT_TRUE(tutorial->IsHandShown());
    EXPECT_NEAR(glm::distance(HandPoint(*tutorial), ScreenOf(Seats::Instance()->unlockButton->BadgePlace())), 0.0f,
                1.0f)
        << "the seat's badge";
    Seats::Instance()->OnUnlockButton();
    EXPECT_EQ(PlayerProfile::TutorialStep(), TutorialUI::kBuyTable);
    Tables::Instance()->OnUnlockButton();
    EXPECT_TRUE(PlayerProfile::TutorialIsDone());
  });
  restart([&] {
    EXPECT_TRUE(PlayerProfile::TutorialIsDone());
    // Money for any badge, so a hand that wrongly came back would have something to point at.
    PlayerProfile::SetSoftCurrency(1000);
    bool shown = false;
    for (int i = 0; i < 60 * 15; ++i) {
      world->RunFrame();
      shown = shown || tutorial->IsHandShown();
    }
    EXPECT_FALSE(shown);
  });
  std::filesystem::remove_all(dir);
}

TEST_F(TutorialTest, APurchaseInALevelSwappedInDuringABuyStepStillMovesTheStep) {
  PlayerProfile::SetTutorialStep(TutorialUI::kBuySeat);
  Reenable();
  // The swap brings new place managers, so the purchase below is made on a different Seats object
  // from the one present when the step began.
  LevelManager::Instance()->NextLevel();
  world->RunSeconds(0.5f);
  PlayerProfile::SetSoftCurrency(50);
  world->RunFrame();
  ASSERT_TRUE(tutorial->IsHandShown()) << "on the new level's seat badge";
  EXPECT_NEAR(glm::distance(HandPoint(*tutorial), ScreenOf(Seats::Instance()->unlockButton->BadgePlace())), 0.0f,
              1.0f);
  // Spends the whole 50, so the table at 100 is out of reach and its badge gets no hand.
  Seats::Instance()->OnUnlockButton();
  EXPECT_EQ(PlayerProfile::TutorialStep(), TutorialUI::kBuyTable);
  EXPECT_FALSE(tutorial->IsHandShown());
}

TEST(TutorialUnderTheHud, TheHandWaitsForTheHudAndGoesWithIt) {
  testing_support::SpaWorld world({testing_support::SmallLevelJson()}, 1, testing_support::StartIn::Lobby);
  world.RunFrame();
  auto* tutorial = world.Get<TutorialUI>("Tutorial");
  auto* seat = world.Get<BasicWaitingSeat>("Seat 1");
  ASSERT_TRUE(tutorial && seat);
  // Waits for a visitor the hand could point at, so that its absence can only be due to the lobby.
  world.RunUntil([&] { return seat->visitor && seat->visitor->IsInteractable(); }, 30.0f);
  world.RunSeconds(0.5f);
  EXPECT_FALSE(tutorial->IsHandShown()) << "the spa runs behind the lobby, the tutorial does not";
  world.PressPlay();
  world.RunSeconds(0.5f);
  EXPECT_TRUE(tutorial->IsHandShown()) << "the HUD is shown: the hand points at the seated visitor";
  // Fired directly, without losing the level. The wait after it gives the HUD time to fade, and
  // the step must come through unchanged.
  SignalExt::Fire(Data::Hub::LevelFailed);  // the HUD fades out for the fail screen
  world.RunSeconds(1.5f);
  EXPECT_FALSE(tutorial->IsHandShown());
  EXPECT_EQ(PlayerProfile::TutorialStep(), TutorialUI::kSendVisitor);
}
