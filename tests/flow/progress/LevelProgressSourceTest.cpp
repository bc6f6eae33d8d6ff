// The HUD's progress in normal play: buying the level's places moves the
// bars stage by stage, the finish press is the last stage (it alone raises
// the level counter, once), and the next layout starts empty. Read from what
// the HUD draws: the bar's fill and the segments' fills.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/Hub.h"
#include "flow/level/FinishButton.h"
#include "flow/progress/LevelProgressSource.h"
#include "flow/progress/ProgressBarMultiSegmentUI.h"
#include "flow/progress/ProgressBarSegment.h"
#include "flow/progress/ProgressBarUI.h"
#include "profile/PlayerProfile.h"
#include "spa/LevelManager.h"
#include "spa/Seats.h"
#include "spa/Tables.h"
#include "support/SpaWorld.h"

using Profile::PlayerProfile;
using testing_support::SpaWorld;

namespace {

struct LevelProgress : ::testing::Test {
  SpaWorld world{{testing_support::SmallLevelJson()}};
  UI::ProgressBar::ProgressBarUI* bar = nullptr;
  UI::ProgressBarMultiSegmentUI* row = nullptr;
  int completions = 0;
  engine::Subscription onComplete;

  void SetUp() override {
    world.RunFrame();
    bar = world.Get<UI::ProgressBar::ProgressBarUI>("Bar");
    row = world.Get<UI::ProgressBarMultiSegmentUI>("Stages");
    ASSERT_TRUE(bar && row);
    onComplete = Data::Hub::LevelComplete.Subscribe([this] { ++completions; });
    PlayerProfile::SetTutorialIsDone(true);
  }
  int FullSegments() const {
    int n = 0;
    for (const auto& s : row->Segments()) n += s->Bar()->Fill() >= 1.0f ? 1 : 0;
    return n;
  }
  void Buy(Spa::BasePlaceManager* manager) {
    PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() + manager->GetCurrentPrice());
    manager->OnUnlockButton();
    world.RunSeconds(1.5f);  // the bars animate
  }
};

TEST_F(LevelProgress, EachPlaceBoughtMovesTheBarsAndTheFinishPressAloneEndsTheLevel) {
  // The small level: four stages, two priced places (Seat 2, Table 3).
  ASSERT_EQ(row->Segments().size(), 4u);
  EXPECT_FLOAT_EQ(bar->Fill(), 0.0f);
  Buy(Spa::Seats::Instance());
  EXPECT_NEAR(bar->Fill(), 0.5f * 0.75f, 1e-4f);
  EXPECT_EQ(FullSegments(), 1);
  Buy(Spa::Tables::Instance());
  EXPECT_NEAR(bar->Fill(), 0.75f, 1e-4f) << "every place bought: all but the finish stage";
  EXPECT_EQ(FullSegments(), 3);
  EXPECT_EQ(completions, 0) << "buying places never counts as the level won";
  EXPECT_EQ(PlayerProfile::CurrentLevel(), 0);

  PlayerProfile::SetSoftCurrency(300);
  Flow::FinishButton::Instance()->OnFinishClick();
  world.RunSeconds(5.0f);
  EXPECT_EQ(PlayerProfile::CurrentLevel(), 1) << "raised once, by the finish";
  EXPECT_EQ(completions, 0);
  EXPECT_FLOAT_EQ(bar->Fill(), 0.0f) << "the next layout starts with nothing bought";
  EXPECT_EQ(FullSegments(), 0);
}

TEST_F(LevelProgress, AResumedGameShowsWhatWasBoughtBefore) {
  Buy(Spa::Seats::Instance());
  Buy(Spa::Tables::Instance());
  // Play again, as Retry or Continue do: the level is announced anew.
  SignalExt::Fire(Data::Hub::LoadLevel);
  world.RunSeconds(1.5f);
  EXPECT_NEAR(bar->Fill(), 0.75f, 1e-4f);
  EXPECT_EQ(FullSegments(), 3);
}

TEST(LevelProgressShare, StaysBelowOneWhateverTheStagesAndReadsZeroWithoutAStageCount) {
  SpaWorld world({testing_support::SmallLevelJson()});
  Spa::Seats::Instance()->SetUnlockedIndex(2);
  Spa::Tables::Instance()->SetUnlockedIndex(3);
  for (int stages : {1, 2, 4, 20}) {
    SCOPED_TRACE(stages);
    const float p = Flow::LevelProgressSource::CurrentProgress(stages);
    EXPECT_LT(p, 1.0f);
    EXPECT_EQ(static_cast<int>(std::floor(static_cast<float>(stages) * p)), stages - 1);
  }
  EXPECT_EQ(Flow::LevelProgressSource::CurrentProgress(0), 0.0f);
}

}  // namespace

namespace {

std::string ShippedLevel(const char* file) { return testing_support::ShippedLevelJson(file); }

}  // namespace

TEST(LevelProgressAcrossLayouts, ALayoutTheFinishSwapsInIsMeasuredOverItsOwnStages) {
  // The second layout has four stages, the third five.
  SpaWorld world({ShippedLevel("01-morning-dew.json"), ShippedLevel("02-cedar-court.json"),
                  ShippedLevel("03-honey-hall.json")},
                 1, testing_support::StartIn::Lobby);
  world.RunFrame();
  PlayerProfile::SetTutorialIsDone(true);
  PlayerProfile::SetCurrentLevel(1);
  Spa::LevelManager::Instance()->NextLevel();  // the second layout, as a restarted game shows it
  world.PressPlay();
  auto* row = world.Get<UI::ProgressBarMultiSegmentUI>("Stages");
  ASSERT_TRUE(row);
  ASSERT_EQ(row->Segments().size(), 4u);
  for (Spa::BasePlaceManager* m : {static_cast<Spa::BasePlaceManager*>(Spa::Seats::Instance()),
                                   static_cast<Spa::BasePlaceManager*>(Spa::Tables::Instance())})
    m->SetUnlockedIndex(static_cast<std::int32_t>(m->placeList.size()));
  PlayerProfile::SetSoftCurrency(Spa::Tables::GetLevelPrice());
  Flow::FinishButton::Instance()->OnFinishClick();
  world.RunSeconds(5.0f);
  ASSERT_EQ(PlayerProfile::CurrentLevel(), 2);
  ASSERT_EQ(row->Segments().size(), 5u);
  // Every place of the third layout bought: four of its five stages.
  for (Spa::BasePlaceManager* m : {static_cast<Spa::BasePlaceManager*>(Spa::Seats::Instance()),
                                   static_cast<Spa::BasePlaceManager*>(Spa::Tables::Instance())}) {
    while (m->NextPlace() != nullptr) {
      PlayerProfile::SetSoftCurrency(m->GetCurrentPrice());
      m->OnUnlockButton();
    }
  }
  world.RunSeconds(1.5f);
  int full = 0;
  for (const auto& s : row->Segments()) full += s->Bar()->Fill() >= 1.0f ? 1 : 0;
  EXPECT_EQ(full, 4);
}
