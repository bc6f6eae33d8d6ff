// A newcomer's first minutes on the shipped first layout, from a fresh data
// directory: the player presses Play, then only ever taps where a hand
// points (the tutorial's, then the idle hint's), at a newcomer's pace (one
// tap every 2.5 s, and only once the hand has rested there). Read from the
// game: payments and departures, the stored tutorial step, the bought
// places, the saved level and the layout on show.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/UIRect.h"
#include "flow/tutorial/IdleHint.h"
#include "flow/tutorial/TutorialUI.h"
#include "profile/BinaryRecordSerializer.h"
#include "profile/PlayerProfile.h"
#include "profile/SaveFile.h"
#include "spa/LevelManager.h"
#include "spa/LevelRoot.h"
#include "spa/BasicVisitor.h"
#include "spa/CurrencyFeedback.h"
#include "support/SpaWorld.h"

using Flow::TutorialUI;
using Profile::PlayerProfile;
using testing_support::SpaWorld;
using testing_support::StartIn;

namespace {

std::string ShippedLevel(const char* file) { return testing_support::ShippedLevelJson(file); }

// Where a hand's fingertip is on the screen (the point it was placed on).
glm::vec2 Fingertip(const engine::UIImage& hand) {
  const auto* rect = hand.sceneObject()->GetComponent<engine::UIRect>();
  const engine::ScreenRect r = rect->GetScreenRect();
  return r.min + r.size * rect->pivot;
}

struct Newcomer : ::testing::Test {
  SpaWorld world{{ShippedLevel("01-morning-dew.json"), ShippedLevel("02-cedar-court.json"),
                  ShippedLevel("03-honey-hall.json")},
                 5, StartIn::Lobby};
  TutorialUI* tutorial = nullptr;
  Flow::IdleHint* hint = nullptr;
  int served = 0;
  int lost = 0;
  int taps = 0;
  int bought = 0;
  int frames = 0;  // played by FollowTheHand
  engine::Subscription onBought;
  engine::Subscription onPaid;
  engine::Subscription onLost;

  void SetUp() override {
    world.RunFrame();
    tutorial = world.Get<TutorialUI>("Tutorial");
    hint = world.Get<Flow::IdleHint>("Tutorial");
    ASSERT_TRUE(tutorial && hint);
    onPaid = Spa::BasicVisitor::Paid.Subscribe([this](std::int64_t) { ++served; });
    onLost = Spa::BasicVisitor::LeftUnpaid.Subscribe([this] { ++lost; });
    onBought = Spa::CurrencyFeedback::PlaceBought.Subscribe([this](std::int64_t) { ++bought; });
    world.RunSeconds(2.5f);  // the newcomer reads the lobby first
    world.PressPlay();
  }

  // Plays for up to `seconds`, tapping a shown hand's point every 2.5 s when
  // it has been shown at that point for the whole pause; stops early once
  // `done()` holds.
  template <class Done>
  void FollowTheHand(float seconds, Done done) {
    const int pause = static_cast<int>(2.5f / SpaWorld::kDt);
    glm::vec2 rested{-1.0f};
    int restedFrames = 0;
    for (int frame = 0; frame < static_cast<int>(seconds / SpaWorld::kDt) && !done(); ++frame) {
      world.RunFrame();
      ++frames;
      const engine::UIImage* hand = tutorial->IsHandShown() ? tutorial->hand.Get()
                                    : hint->IsHandShown()    ? hint->hand.Get()
                                                             : nullptr;
      if (hand == nullptr) {
        restedFrames = 0;
        continue;
      }
      const glm::vec2 at = Fingertip(*hand);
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

TEST_F(Newcomer, FollowingOnlyTheHandsFinishesTheFirstLevel) {
  const Spa::LevelRoot* first = Spa::LevelManager::Instance()->currentLevel.Get();
  ASSERT_TRUE(first);
  ASSERT_EQ(first->sceneObject()->name(), "Morning Dew");
  FollowTheHand(900.0f, [] { return PlayerProfile::CurrentLevel() >= 1; });
  ASSERT_EQ(PlayerProfile::CurrentLevel(), 1) << taps << " taps, " << served << " served, " << lost << " lost, "
                                              << bought << " bought";
  world.RunSeconds(4.0f);  // the next layout comes in
  const Spa::LevelRoot* shown = Spa::LevelManager::Instance()->currentLevel.Get();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->sceneObject()->name(), "Cedar Court") << "the second layout is on show";
  Profile::PlayerData onDisk;
  ASSERT_EQ(Profile::SaveFile::Load(world.DataDir() + "/Data/PlayerData.dat", Profile::BinaryRecordSerializer{},
                                    onDisk),
            "");
  EXPECT_EQ(onDisk.CurrentLevel, 1);
  EXPECT_TRUE(onDisk.TutorialIsDone);
  std::printf("[ newcomer ] level 1 finished after %.0f s and %d taps: %d served, %d lost, %d places bought\n",
              frames * SpaWorld::kDt, taps, served, lost, bought);
}
