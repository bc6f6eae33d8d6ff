// A seated visitor's patience stands still while the player cannot act on
// the spa: under every full-screen screen and while the tutorial waits on the
// newcomer's first serve. Read from the seat: the same visitor still sits
// there long after 12 s, and leaves within 12 s of open play once the cover
// goes.
#include <gtest/gtest.h>

#include <functional>

#include "data/Hub.h"
#include "engine/world/World.h"
#include "profile/PlayerProfile.h"
#include "spa/BasicVisitor.h"
#include "spa/BasicWaitingSeat.h"
#include "spa/PatienceHold.h"
#include "support/SpaWorld.h"

using Profile::PlayerProfile;
using testing_support::SpaWorld;
using testing_support::StartIn;

namespace {

struct Cover {
  const char* name;
  StartIn start;
  bool tutorialDone;
  std::function<void(SpaWorld&)> show;  // empty: the cover is there from the start
  std::function<void(SpaWorld&)> hide;
};

bool Seated(const Spa::BasicWaitingSeat* seat) {
  return seat->visitor && seat->visitor->IsInteractable() && seat->visitor->place.Get() == seat;
}

TEST(PatienceHold, ASeatedVisitorWaitsUnderEveryCoverAndLeavesOnlyAfterTwelveUncoveredSeconds) {
  const Cover covers[] = {
      {"lobby", StartIn::Lobby, true, {}, [](SpaWorld& w) { w.PressPlay(); }},
      {"tutorial step 0", StartIn::Play, false, {}, [](SpaWorld&) { PlayerProfile::SetTutorialIsDone(true); }},
      {"fail screen", StartIn::Play, true, [](SpaWorld&) { SignalExt::Fire(Data::Hub::LevelFailed); },
       [](SpaWorld& w) { w.Press("Retry"); }},
      {"win screen", StartIn::Play, true, [](SpaWorld&) { SignalExt::Fire(Data::Hub::LevelComplete); },
       [](SpaWorld& w) { w.Press("Continue"); }},
      {"settings", StartIn::Play, true, [](SpaWorld& w) { w.Press("Settings"); },
       [](SpaWorld& w) { w.Press("CloseSettings"); }},
      {"rate-us prompt", StartIn::Play, true,
       [](SpaWorld&) { SignalExt::Fire(Data::Hub::ShowRateUs, Data::RateUs::RateUsRequest{true, false}); },
       [](SpaWorld& w) { w.Press("RateCancel"); }},
  };
  for (const Cover& c : covers) {
    SCOPED_TRACE(c.name);
    engine::World fresh;  // one game per case
    engine::World::Scope current(fresh);
    SpaWorld world({testing_support::SmallLevelJson()}, 1, c.start);
    world.RunFrame();
    if (c.tutorialDone) PlayerProfile::SetTutorialIsDone(true);
    auto* seat = world.Get<Spa::BasicWaitingSeat>("Seat 1");
    ASSERT_TRUE(seat);
    world.RunUntil([&] { return Seated(seat); }, 30.0f);
    ASSERT_TRUE(Seated(seat));
    const Spa::BasicVisitor* visitor = seat->visitor.Get();
    if (c.show) c.show(world);
    world.RunSeconds(1.0f);
    EXPECT_TRUE(Spa::PatienceHold::IsHeld());
    world.RunSeconds(20.0f);
    EXPECT_EQ(seat->visitor.Get(), visitor) << "left while covered";
    c.hide(world);
    // The win screen waits for its coins to land before it goes.
    world.RunUntil([] { return !Spa::PatienceHold::IsHeld(); }, 5.0f);
    ASSERT_FALSE(Spa::PatienceHold::IsHeld());
    // At most 12 s of patience, of which up to one second went before the cover came.
    const float waited = world.RunUntil([&] { return seat->visitor.Get() != visitor; }, 13.0f);
    EXPECT_EQ(seat->visitor.Get() == visitor, false) << "never left once uncovered";
    EXPECT_GT(waited, 9.5f) << "patience was spent while covered";
  }
}

TEST(PatienceHold, HoldsCountAndTheirClockStandsStillOnlyWhileHeld) {
  SpaWorld world({testing_support::SmallLevelJson()});
  PlayerProfile::SetTutorialIsDone(true);
  world.RunSeconds(0.5f);
  ASSERT_FALSE(Spa::PatienceHold::IsHeld());
  const double start = Spa::PatienceHold::PatienceTime();
  Spa::PatienceHold::Take();
  Spa::PatienceHold::Take();
  world.RunSeconds(2.0f);
  Spa::PatienceHold::Give();
  EXPECT_TRUE(Spa::PatienceHold::IsHeld()) << "one hold is still taken";
  world.RunSeconds(1.0f);
  Spa::PatienceHold::Give();
  Spa::PatienceHold::Give();  // one too many: the count stays at 0
  EXPECT_FALSE(Spa::PatienceHold::IsHeld());
  EXPECT_NEAR(Spa::PatienceHold::PatienceTime() - start, 0.0, 1e-9);
  world.RunSeconds(1.5f);
  EXPECT_NEAR(Spa::PatienceHold::PatienceTime() - start, 1.5, 0.02);
  Spa::PatienceHold::Take();
  EXPECT_TRUE(Spa::PatienceHold::IsHeld()) << "a surplus Give must not eat a later Take";
  Spa::PatienceHold::Give();
}

}  // namespace
