// The level's progress in the HUD: the single bar with its level numbers and
// the row of pooled stage segments, on the real HUD of a headless spa.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/Hub.h"
#include "data/LevelData.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "flow/progress/LevelProgressBarSegmented.h"
#include "flow/progress/LevelProgressBarSingle.h"
#include "flow/progress/ProgressBarMultiSegmentUI.h"
#include "flow/progress/ProgressBarUI.h"
#include "profile/PlayerProfile.h"
#include "spa/LevelManager.h"
#include "support/SpaWorld.h"

using Data::Hub;
using testing_support::SpaWorld;
using UI::ProgressBar::ProgressBarUI;

namespace {

struct ProgressBars : ::testing::Test {
  SpaWorld world{{testing_support::SmallLevelJson()}};
  UI::ProgressBarMultiSegmentUI* row = nullptr;
  ProgressBarUI* bar = nullptr;

  void SetUp() override {
    row = world.Get<UI::ProgressBarMultiSegmentUI>("Stages");
    bar = world.Get<ProgressBarUI>("Bar");
    ASSERT_TRUE(row && bar);
  }
  // A generated level of `stages` stages, announced as the spawner does.
  void Generate(Data::Levels::LevelData& data, std::int32_t stages, std::int32_t visual = 0) {
    data._stagesPerLevel = stages;
    SignalExt::Fire(Hub::GenerateLevel, &data);
    SignalExt::Fire(Hub::LevelGenerationCompleted, Data::Levels::LevelMetaData{0, visual, &data});
  }
  std::vector<float> Targets() const {
    std::vector<float> t;
    for (const auto& s : row->Segments()) t.push_back(s->Bar()->_fillToValue);
    return t;
  }
  std::vector<float> Fills() const {
    std::vector<float> t;
    for (const auto& s : row->Segments()) t.push_back(s->Bar()->Fill());
    return t;
  }
  std::string Text(const char* name) { return world.Get<engine::UIText>(name)->text; }
};

}  // namespace

TEST_F(ProgressBars, CompletedStagesFillAndTheOthersDrainWithAnimation) {
  Data::Levels::LevelData level;
  Generate(level, 4);
  struct Case {
    float progress;
    std::vector<float> targets;
  } cases[] = {{0.5f, {1, 1, 0, 0}}, {0.99f, {1, 1, 1, 0}}, {0.25f, {1, 0, 0, 0}},
               {-std::numeric_limits<float>::infinity(), {0, 0, 0, 0}}, {0.75f, {1, 1, 1, 0}},
               {std::numeric_limits<float>::quiet_NaN(), {0, 0, 0, 0}}};
  for (const Case& c : cases) {
    SignalExt::Fire(Hub::LevelProgressChanged, c.progress);
    EXPECT_EQ(Targets(), c.targets) << c.progress;
    world.RunSeconds(0.5f);
    EXPECT_EQ(Fills(), c.targets) << "animated there by " << c.progress;
  }
  // A whole level fills every stage (and completes the level, which hides the HUD).
  SignalExt::Fire(Hub::LevelProgressChanged, 1.0f);
  EXPECT_EQ(Targets(), (std::vector<float>{1, 1, 1, 1}));
}

TEST_F(ProgressBars, TheRowTakesAndGivesBackOnlyTheDifferenceAndStartsEmpty) {
  Data::Levels::LevelData five, three, six;
  Generate(five, 5);
  SignalExt::Fire(Hub::LevelProgressChanged, 1.0f);
  world.RunSeconds(0.5f);
  ASSERT_EQ(row->Segments().size(), 5u);
  std::vector<UI::ProgressBarSegment*> before;
  for (const auto& s : row->Segments()) before.push_back(s.Get());

  Generate(three, 3);
  ASSERT_EQ(row->Segments().size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(row->Segments()[i].Get(), before[i]) << "kept " << i;
  EXPECT_EQ(Fills(), (std::vector<float>{0, 0, 0})) << "emptied at once";
  for (int i = 3; i < 5; ++i) {
    EXPECT_FALSE(before[i]->sceneObject()->activeSelf()) << "given back " << i;
    EXPECT_FALSE(before[i]->IsCommissioned());
  }

  before[4]->sceneObject()->localScale = glm::vec3(3.0f);  // left odd by its last user
  Generate(six, 6);
  ASSERT_EQ(row->Segments().size(), 6u);
  engine::SceneObject* content = world.Find("Stages");
  for (std::size_t i = 0; i < 6; ++i) {
    engine::SceneObject* o = row->Segments()[i]->sceneObject();
    EXPECT_EQ(o->GetParent(), content);
    EXPECT_EQ(o->SiblingIndex(), i) << "in row order";
    EXPECT_EQ(o->localPosition, glm::vec3(0.0f));
    EXPECT_EQ(o->localScale, glm::vec3(1.0f));
    EXPECT_TRUE(o->activeInHierarchy());
  }
  EXPECT_EQ(Fills(), (std::vector<float>(6, 0.0f)));
  // Side by side, left to right, inside the row.
  const float left = row->Segments()[0]->sceneObject()->GetComponent<engine::UIRect>()->GetScreenRect().min.x;
  const float right = row->Segments()[5]->sceneObject()->GetComponent<engine::UIRect>()->GetScreenRect().min.x;
  EXPECT_LT(left, right);
}

TEST_F(ProgressBars, TheSingleBarAnimatesAtItsSpeedAndAnInstantValueEndsTheAnimation) {
  bar->_fillSpeed = 1.0f;
  bar->ProgressChanged(0.5f, false);
  EXPECT_TRUE(bar->Animating());
  world.RunSeconds(0.25f);
  EXPECT_NEAR(bar->Fill(), 0.25f, 0.02f);
  world.RunSeconds(0.25f + SpaWorld::kDt);
  EXPECT_FLOAT_EQ(bar->Fill(), 0.5f);
  EXPECT_FALSE(bar->Animating()) << "left the frame pass on arrival";

  bar->ProgressChanged(0.8f, false);
  world.RunFrame();
  bar->ProgressChanged(0.3f, true);
  EXPECT_FLOAT_EQ(bar->Fill(), 0.3f);
  world.RunFrame();
  EXPECT_FLOAT_EQ(bar->Fill(), 0.3f);
  EXPECT_FALSE(bar->Animating());

  // Generating a level empties it at once.
  bar->ProgressChanged(0.9f, true);
  Data::Levels::LevelData level;
  Generate(level, 4);
  EXPECT_FLOAT_EQ(bar->Fill(), 0.0f);
}

TEST_F(ProgressBars, TheLevelNumbersFollowGenerationAndTheLevelManager) {
  Data::Levels::LevelData level;
  Generate(level, 4, 9);
  EXPECT_EQ(Text("Current Level"), "10");
  EXPECT_EQ(Text("Next Level"), "11");
  // A finish-button advance: the counter moves on and the next layout shows,
  // with no level generated.
  Profile::PlayerProfile::SetCurrentLevel(10);
  Spa::LevelManager::Instance()->NextLevel();
  EXPECT_EQ(Text("Current Level"), "11");
  EXPECT_EQ(Text("Next Level"), "12");
}

TEST_F(ProgressBars, ACloneOfTheStartedBarFollowsTheLevelManagerToo) {
  world.RunFrame();
  engine::SceneObject* original = world.Find("Level Progress");
  ASSERT_TRUE(original && original->activeInHierarchy());
  engine::SceneObject* copy = engine::Scene::Current().Clone(*original, original->GetParent());
  world.RunFrame();  // the copy is created and starts
  const auto* single = copy->GetComponent<UI::Progress::LevelProgressBarSingle>();
  Profile::PlayerProfile::SetCurrentLevel(10);
  Spa::LevelManager::Instance()->NextLevel();
  EXPECT_EQ(Text("Current Level"), "11");
  EXPECT_EQ(single->_currentLevelText->text, "11");
  EXPECT_EQ(single->_nextLevelText->text, "12");
}

// The finish button shows the next layout without generating a level.
TEST(ProgressBarsOverTheSpa, TheStageRowFollowsTheLevelTheFinishButtonShows) {
  SpaWorld world{{testing_support::SmallLevelJson(R"("stagesPerLevel": 4)"),
                  testing_support::SmallLevelJson(R"("stagesPerLevel": 5)")}};
  auto* row = world.Get<UI::ProgressBarMultiSegmentUI>("Stages");
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->Segments().size(), 4u);
  SignalExt::Fire(Hub::LevelProgressChanged, 0.5f);
  world.RunSeconds(0.6f);
  Profile::PlayerProfile::SetCurrentLevel(1);
  Spa::LevelManager::Instance()->NextLevel();
  ASSERT_EQ(row->Segments().size(), 5u);
  for (const auto& segment : row->Segments()) EXPECT_EQ(segment->Bar()->Fill(), 0.0f) << "the new level starts empty";
}

// The HUD hides with a bar half way (or before a change reaches it); shown
// again, the bar goes on to where the level's progress is.
TEST_F(ProgressBars, AChangeWhileTheBarIsHiddenPlaysOnceItIsShown) {
  bar->_fillSpeed = 1.0f;
  bar->ProgressChanged(0.2f, true);
  bar->ProgressChanged(0.6f, false);
  world.RunSeconds(0.1f);
  bar->sceneObject()->SetActive(false);  // cut short
  world.RunSeconds(0.5f);
  bar->ProgressChanged(0.8f, false);  // while hidden
  const float hiddenFill = bar->Fill();
  EXPECT_LT(hiddenFill, 0.6f);
  bar->sceneObject()->SetActive(true);
  world.RunSeconds(1.0f);
  EXPECT_FLOAT_EQ(bar->Fill(), 0.8f);
  EXPECT_FALSE(bar->Animating());
}
