// The finish press's "level complete" moment, read from what the screen
// layer shows over time: the banner with the level number, the coins flying
// up from the button, and the veil that is closed when the layout is swapped
// and open again afterwards.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/UIRect.h"
#include "flow/level/FinishButton.h"
#include "flow/screens/LevelCompleteCelebration.h"
#include "profile/PlayerProfile.h"
#include "spa/LevelManager.h"
#include "spa/LevelRoot.h"
#include "spa/Tables.h"
#include "support/SpaWorld.h"

using Flow::FinishButton;
using Flow::LevelCompleteCelebration;
using Profile::PlayerProfile;
using testing_support::SpaWorld;

namespace {

glm::vec2 Centre(const engine::SceneObject* o) {
  return o->GetComponent<engine::UIRect>()->GetScreenRect().center();
}

TEST(LevelCompleteCelebration, APressShowsTheBannerBurstsCoinsAndSwapsTheLayoutUnderAClosedVeil) {
  SpaWorld world({testing_support::SmallLevelJson()});
  world.RunFrame();
  auto* celebration = world.Get<LevelCompleteCelebration>("Level Complete Celebration");
  FinishButton* finish = FinishButton::Instance();
  ASSERT_TRUE(celebration && finish && celebration->veil && celebration->banner && !celebration->coins.empty());
  PlayerProfile::SetCurrentLevel(6);
  Spa::Tables::Instance()->SetUnlockedIndex(3);
  PlayerProfile::SetSoftCurrency(1000);
  world.RunFrame();
  const Spa::LevelRoot* before = Spa::LevelManager::Instance()->currentLevel.Get();
  engine::Input::QueueTap(Centre(finish->sceneObject()));
  world.RunFrame();
  ASSERT_TRUE(finish->IsSequenceRunning());

  world.RunSeconds(0.8f);
  EXPECT_TRUE(celebration->banner->sceneObject()->activeInHierarchy());
  EXPECT_NEAR(celebration->banner->alpha, 1.0f, 1e-4f);
  EXPECT_EQ(celebration->headline->text, "Level 7 complete!");
  const glm::vec2 from = Centre(finish->sceneObject());
  int flown = 0;
  for (const auto& coin : celebration->coins) {
    const glm::vec2 at = Centre(coin->sceneObject());
    if (coin->sceneObject()->activeInHierarchy() && at.y > from.y + 200.0f) ++flown;
  }
  EXPECT_EQ(flown, static_cast<int>(celebration->coins.size())) << "every coin flies up from the button";

  // Sampled every frame around the swap: the layout changes only while the
  // veil is shut.
  float veilAtSwap = -1.0f;
  for (int i = 0; i < 60 * 3 && veilAtSwap < 0.0f; ++i) {
    world.RunFrame();
    if (Spa::LevelManager::Instance()->currentLevel.Get() != before) veilAtSwap = celebration->veil->color.a;
  }
  EXPECT_GT(veilAtSwap, 0.99f) << "the next room must come in under the veil, not as a cut";
  world.RunSeconds(1.5f);
  EXPECT_FALSE(celebration->IsPlaying());
  EXPECT_FALSE(celebration->veil->sceneObject()->activeInHierarchy());
  EXPECT_FALSE(celebration->banner->sceneObject()->activeInHierarchy());
  EXPECT_EQ(PlayerProfile::CurrentLevel(), 7) << "the celebration changes nothing of the level";
}

}  // namespace
