// What the level builder makes of a level file's places.
#include <gtest/gtest.h>

#include <string>

#include "content/Palette.h"
#include "engine/render/MeshRenderer.h"
#include "spa/BasicWaitingSeat.h"
#include "support/SpaWorld.h"

using namespace Spa;

TEST(LevelBuilder, ASeatKeepsTheLookOfTheModelItDrewAcrossASelection) {
  std::string json = testing_support::SmallLevelJson();
  const std::string seat = "\"heading\": 0, \"price\": 0, \"free\": true";
  json.replace(json.find(seat), seat.size(), seat + ", \"models\": [\"wood\", \"wicker\", \"stone\"]");
  testing_support::SpaWorld world{{json}};
  world.RunFrame();
  auto* place = world.Get<BasicWaitingSeat>("Seat 1");
  ASSERT_NE(place, nullptr);
  const char* variants[] = {"wood", "wicker", "stone"};
  bool drawn[3] = {false, false, false};
  // Draw again until every model has been chosen once; each time the
  // highlight must go on and come off in the chosen model's own colours.
  for (int attempt = 0; attempt < 200 && !(drawn[0] && drawn[1] && drawn[2]); ++attempt) {
    place->Visualize();
    int chosen = -1;
    for (int i = 0; i < 3; ++i)
      if (place->baseVisualisationList[static_cast<std::size_t>(i)]->activeSelf()) chosen = i;
    ASSERT_GE(chosen, 0);
    ASSERT_TRUE(place->modelRenderer);
    drawn[chosen] = true;
    place->Select(true);
    EXPECT_EQ(place->modelRenderer->GetMaterial(), Content::Palette::Outlined(variants[chosen])) << variants[chosen];
    place->Deselect();
    EXPECT_EQ(place->modelRenderer->GetMaterial(), Content::Palette::Get(variants[chosen])) << variants[chosen];
  }
  EXPECT_TRUE(drawn[0] && drawn[1] && drawn[2]);
}
