// A newcomer's first minutes on the shipped first layout, from a fresh data
// directory: the player presses Play, then only ever taps where the
// tutorial's hand points, at a newcomer's pace (one tap every 2.5 s, and only
// once the hand has rested there). Read from the game: payments and
// departures, the stored tutorial step and the bought places.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/UIRect.h"
#include "flow/tutorial/TutorialUI.h"
#include "profile/PlayerProfile.h"
#include "spa/BasicVisitor.h"
#include "spa/CurrencyFeedback.h"
#include "support/SpaWorld.h"

using Flow::TutorialUI;
using Profile::PlayerProfile;
using testing_support::SpaWorld;
using testing_support::StartIn;

namespace {

std::string ShippedLevel(const char* file) { return testing_support::ShippedLevelJson(file); }

// Where the hand's fingertip is on the screen (the point it was placed on).
glm::vec2 Fingertip(const TutorialUI& tutorial) {
  const auto* rect = tutorial.hand->sceneObject()->GetComponent<engine::UIRect>();
  const engine::ScreenRect r = rect->GetScreenRect();
  return r.min + r.size * rect->pivot;
}

struct Newcomer : ::testing::Test {
  SpaWorld world{{ShippedLevel("01-morning-dew.json"), ShippedLevel("02-cedar-court.json"),
                  ShippedLevel("03-honey-hall.json")},
                 5, StartIn::Lobby};
  TutorialUI* tutorial = nullptr;
  int served = 0;
  int lost = 0;
  int taps = 0;
  int bought = 0;
  engine::Subscription onBought;
  engine::Subscription onPaid;
  engine::Subscription onLost;

  void SetUp() override {
    world.RunFrame();
    tutorial = world.Get<TutorialUI>("Tutorial");
    ASSERT_TRUE(tutorial);
    onPaid = Spa::BasicVisitor::Paid.Subscribe([this](std::int64_t) { ++served; });
    onLost = Spa::BasicVisitor::LeftUnpaid.Subscribe([this] { ++lost; });
    onBought = Spa::CurrencyFeedback::PlaceBought.Subscribe([this](std::int64_t) { ++bought; });
    world.RunSeconds(2.5f);  // the newcomer reads the lobby first
    world.PressPlay();
  }

  // Plays for up to `seconds`, tapping the hand's point every 2.5 s when the
  // hand has been shown at that point for the whole pause; stops early once
  // `done()` holds.
  template <class Done>
  void FollowTheHand(float seconds, Done done) {
    const int pause = static_cast<int>(2.5f / SpaWorld::kDt);
    glm::vec2 rested{-1.0f};
    int restedFrames = 0;
    for (int frame = 0; frame < static_cast<int>(seconds / SpaWorld::kDt) && !done(); ++frame) {
      world.RunFrame();
      if (!tutorial->IsHandShown()) {
        restedFrames = 0;
        continue;
      }
      const glm::vec2 at = Fingertip(*tutorial);
      restedFrames = at == rested ? restedFrames + 1 : 0;
      rested = at;
      if (restedFrames >= pause) {
        engine::Input::QueueTap(at);
        ++taps;
        restedFrames = 0;
      }
    }
  }
};

}  // namespace

TEST_F(Newcomer, FollowingOnlyTheHandServesTheFirstVisitorFinishesTheTutorialAndBuysAPlace) {
  FollowTheHand(30.0f, [&] { return served > 0; });
  ASSERT_EQ(served, 1) << "the first visitor, served by following the hand (" << taps << " taps)";
  EXPECT_EQ(lost, 0) << "nobody walked out while the newcomer found their way";
  EXPECT_GE(PlayerProfile::TutorialStep(), TutorialUI::kBuySeat);

  FollowTheHand(240.0f, [] { return PlayerProfile::TutorialIsDone(); });
  EXPECT_TRUE(PlayerProfile::TutorialIsDone()) << "step " << PlayerProfile::TutorialStep() << " after " << taps
                                               << " taps, " << served << " served, " << lost << " lost";
  EXPECT_GE(bought, 2) << "a seat and a table";
}
