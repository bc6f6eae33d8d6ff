// The table's badge pulse when a visitor settles: up to 1.5 and back to 1 in
// half a second, and never left half-way on a badge that goes back to its pool.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "indicators/TopIconsRoot.h"
#include "spa/BasicMassageTable.h"
#include "spa/BasicVisitor.h"
#include "spa/BasicWaitingSeat.h"
#include "spa/LevelManager.h"
#include "spa/Tables.h"
#include "support/SpaWorld.h"

using namespace Spa;
using namespace Indicators;
using namespace Treatment;

namespace {

struct TablePulse : ::testing::Test {
  testing_support::SpaWorld world{{testing_support::SmallLevelJson()}};
  BasicMassageTable* table = nullptr;
  BigIconBadge* badge = nullptr;
  std::size_t screenTweens = 0;  // the lobby's own (its play button's pulse)

  void SetUp() override {
    world.RunFrame();
    screenTweens = engine::Tweens::ActiveCount();
    table = world.Get<BasicMassageTable>("Table 1");
    ASSERT_NE(table, nullptr);
    badge = table->bigIcon.Get();
    ASSERT_NE(badge, nullptr);
  }
  float Scale() const { return badge->sceneObject()->localScale.x; }

  // A visitor sent from Seat 1 to the plain table, run up to the frame in
  // which it settles there (when its badge starts to pulse).
  void SettleAVisitor() {
    auto* seat = world.Get<BasicWaitingSeat>("Seat 1");
    world.RunUntil([&] { return seat->visitor && seat->visitor->IsInteractable(); }, 30.0f);
    ASSERT_TRUE(seat->visitor);
    BasicVisitor* visitor = seat->visitor.Get();
    visitor->preference = IconsInfo::EPreference::None;
    world.Tap(visitor->sceneObject(), 0.9f);
    world.RunFrame();
    world.Tap(table->sceneObject());
    world.RunFrame();
    ASSERT_EQ(table->visitor.Get(), visitor);
    world.RunUntil([&] { return Scale() > 1.0f; }, 30.0f);
    ASSERT_GT(Scale(), 1.0f) << "the badge pulses when the visitor settles";
  }
};

}  // namespace

TEST_F(TablePulse, TheBadgeGrowsToOneAndAHalfAndComesBackInHalfASecond) {
  SettleAVisitor();
  float highest = Scale();
  int frames = 1;
  while (Scale() != 1.0f && frames < 120) {
    world.RunFrame();
    highest = std::max(highest, Scale());
    ++frames;
  }
  EXPECT_FLOAT_EQ(highest, 1.5f);
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_NEAR(frames * testing_support::SpaWorld::kDt, 0.5f, 1.5f * testing_support::SpaWorld::kDt);
}

TEST_F(TablePulse, ALevelChangeMidPulseGivesTheBadgeBackAtScaleOne) {
  SettleAVisitor();
  world.RunSeconds(0.2f);
  ASSERT_GT(Scale(), 1.3f) << "well into the pulse";
  LevelManager::Instance()->SelectLevel(LevelManager::LevelIndex());  // the level is shown anew
  EXPECT_EQ(Scale(), 1.0f) << "back in the pool at its own scale";
  world.RunFrame();  // the new level's tables take their badges
  auto* fresh = world.Get<BasicMassageTable>("Table 1");
  ASSERT_NE(fresh, nullptr);
  ASSERT_NE(fresh, table);
  ASSERT_TRUE(fresh->bigIcon);
  for (int i = 0; i < 40; ++i) {
    world.RunFrame();
    ASSERT_EQ(fresh->bigIcon->sceneObject()->localScale, glm::vec3(1.0f)) << "frame " << i;
  }
  EXPECT_EQ(engine::Tweens::ActiveCount(), screenTweens);
}

TEST_F(TablePulse, ASecondPulseReplacesTheFirst) {
  table->AnimateIcon();
  world.RunSeconds(0.1f);
  table->AnimateIcon();
  EXPECT_EQ(engine::Tweens::ActiveCount(), screenTweens + 1) << "one pulse, not two fighting over the scale";
  world.RunSeconds(0.6f);
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_EQ(engine::Tweens::ActiveCount(), screenTweens);
}
