// The settings panel's text size row, pressed as a player presses it: 100%,
// 125%, 150% and round again, shown in the language's way and kept for the
// next start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Languages.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIText.h"
#include "profile/PlayerSettings.h"
#include "support/SpaWorld.h"
#include "ui/SettingsPanel.h"

TEST(TextSizeRow, EachPressTakesTheNextSizeShowsItAndTheNextStartReadsItBack) {
  testing_support::SpaWorld world{{testing_support::SmallLevelJson()}};
  world.Press("Settings");
  world.RunUntil([&] { return world.Get<UI::SettingsPanel>("Settings UI")->IsActive(); }, 2.0f);
  auto value = [&] {
    std::vector<engine::UIText*> texts;
    world.Find("TextSizeRow")->GetComponentsInChildren<engine::UIText>(texts, true);
    for (engine::UIText* t : texts) {
      if (t->sceneObject()->name() == "Value") return t->text;
    }
    return std::string("<no value>");
  };
  EXPECT_EQ(Profile::PlayerSettings::TextSize(), 100);
  EXPECT_EQ(value(), "100%");
  for (int expected : {125, 150, 100, 125}) {
    world.Press("TextSizeRow");
    world.RunFrame();
    EXPECT_EQ(Profile::PlayerSettings::TextSize(), expected);
    EXPECT_EQ(value(), std::to_string(expected) + "%");
  }
  Profile::PlayerSettings::SetTextSize(100);
  Profile::PlayerSettings::Load();  // as the next start reads the file
  EXPECT_EQ(Profile::PlayerSettings::TextSize(), 125);
  ASSERT_TRUE(Content::Languages::Switch("fr"));
  EXPECT_EQ(value(), "125\u00a0%") << "French puts a space before the sign";
}
