// The whole game with keys alone: the focus ring's stops in the lobby and in
// the spa, a visitor sent to a table that fits, and Back on the screens.
// Every press goes through the real hit test, as a tap.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/Hub.h"
#include "debug/ObjectLookup.h"
#include "engine/input/FocusNavigator.h"
#include "spa/BasicMassageTable.h"
#include "spa/BasicVisitor.h"
#include "spa/BasicWaitingSeat.h"
#include "support/SpaWorld.h"

using engine::FocusAction;
using engine::FocusNavigator;
using testing_support::SpaWorld;
using testing_support::StartIn;
using Pref = Treatment::IconsInfo::EPreference;

namespace {

struct FocusStopsTest : ::testing::Test {
  SpaWorld world{{testing_support::SmallLevelJson()}, 1, StartIn::Lobby};

  void SetUp() override {
    world.RunUntil([] { return Debug::ObjectLookup::Find("Splash Blocker") == nullptr; }, 2.0f);
  }
  void Act(FocusAction action) {
    FocusNavigator::Queue(action);
    world.RunFrame();
  }
  const engine::SceneObject* Focused() const {
    const engine::FocusTarget* t = FocusNavigator::Focused();
    return t != nullptr ? t->object.Get() : nullptr;
  }
  std::string FocusedName() const { return Focused() != nullptr ? std::string(Focused()->GetName()) : "(none)"; }
  std::vector<const engine::SceneObject*> Stops() const {
    std::vector<const engine::SceneObject*> out;
    for (const auto& t : FocusNavigator::Targets()) out.push_back(t.object.Get());
    return out;
  }
  bool Shown(const std::string& name) const {
    const engine::SceneObject* o = world.Find(name);
    return o != nullptr && o->activeInHierarchy();
  }
  // Starts the level with keys: the ring comes up on Play, Enter presses it.
  void PlayWithKeys() {
    Act(FocusAction::Press);
    ASSERT_EQ(FocusedName(), "Play");
    Act(FocusAction::Press);
    world.RunSeconds(0.5f);
    ASSERT_TRUE(Shown("HUD"));
  }
};

}  // namespace

TEST_F(FocusStopsTest, TheLobbyCoversTheSpaAndInPlayTheWaitingVisitorGoesFirstThenATableThatFits) {
  auto* seat = world.Get<Spa::BasicWaitingSeat>("Seat 1");
  ASSERT_NE(seat, nullptr);
  // The spa runs behind the lobby: a visitor sits down there, but only the
  // lobby's own buttons can be reached.
  world.RunUntil([&] { return seat->visitor && seat->visitor->IsInteractable(); }, 30.0f);
  ASSERT_TRUE(seat->visitor && seat->visitor->IsInteractable());
  Spa::BasicVisitor* visitor = seat->visitor.Get();
  FocusNavigator::Refresh();
  std::vector<std::string> lobby;
  for (const auto* o : Stops()) lobby.emplace_back(o->GetName());
  EXPECT_EQ(lobby, (std::vector<std::string>{"Play", "Settings"}));

  PlayWithKeys();
  const auto* plain = world.Get<Spa::BasicMassageTable>("Table 1");
  const auto* head = world.Get<Spa::BasicMassageTable>("Table 2");
  ASSERT_TRUE(plain && head);
  const std::vector<const engine::SceneObject*> stops = Stops();
  ASSERT_GE(stops.size(), 4u);
  EXPECT_EQ(stops[0], visitor->sceneObject()) << "the waiting visitor first";
  EXPECT_EQ(stops[1], plain->sceneObject());
  EXPECT_EQ(stops[2], head->sceneObject());
  EXPECT_EQ(std::string(stops.back()->GetName()), "Settings") << "the screen's buttons after the spa's stops";

  // A head-massage visitor: pressed, the ring goes to the one table it may
  // lie on, and pressing that sends it there.
  visitor->preference = Pref::Head_Massage;
  for (int i = 0; i < 8 && Focused() != visitor->sceneObject(); ++i) Act(FocusAction::Next);
  ASSERT_EQ(Focused(), visitor->sceneObject());
  Act(FocusAction::Press);
  world.RunFrame();
  EXPECT_EQ(Focused(), head->sceneObject()) << FocusedName();
  for (const auto* o : Stops()) EXPECT_NE(o, plain->sceneObject()) << "a table the visitor cannot use is no stop";
  Act(FocusAction::Press);
  world.RunFrame();
  EXPECT_EQ(visitor->place.Get(), head) << "sent to the head-massage table";
}

TEST_F(FocusStopsTest, BackClosesThePanelAndThePromptAndLeavesTheFailScreenWhoseRetryHasTheRing) {
  PlayWithKeys();
  struct Case {
    const char* name;
    std::function<void()> open;
    const char* shown;   // the panel or screen that opens
    const char* ring;    // where the ring is once it has opened; "" for any
    float opening;       // seconds until its buttons can be pressed
  };
  const Case cases[] = {
      {"settings", [&] { world.Press("Settings"); }, "Settings Panel", "SoundToggle", 0.6f},
      {"rate us", [] { SignalExt::Fire(Data::Hub::ShowRateUs, Data::RateUs::RateUsRequest{true, false}); },
       "Rate Us", "", 1.5f},
      {"fail", [] { SignalExt::Fire(Data::Hub::LevelFailed); }, "Fail", "Retry", 0.6f},
  };
  for (const Case& c : cases) {
    c.open();
    world.RunSeconds(c.opening);
    ASSERT_TRUE(Shown(c.shown)) << c.name;
    if (*c.ring != '\0') {
      EXPECT_EQ(FocusedName(), c.ring) << c.name;
    }
    Act(FocusAction::Back);
    world.RunSeconds(0.6f);
    EXPECT_FALSE(Shown(c.shown)) << c.name << ": Back leaves it";
  }
  EXPECT_FALSE(Shown("HUD")) << "the fail screen's Back goes to the lobby, not to play";
}
