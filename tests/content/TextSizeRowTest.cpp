// The settings panel's text size row, pressed as a player presses it: 100%,
// 125%, 150% and round again, shown in the language's way and kept for the
// next start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Languages.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIRect.h"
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

// A larger text size gets a larger settings panel, so its words need not
// shrink back: wider rows, taller ones, and a background that opens to the
// grown height, at once when the size changes on the open panel.
TEST(TextSizeRow, TheSettingsPanelGrowsWithTheTextSizeAndOpensToItsGrownHeight) {
  testing_support::SpaWorld world{{testing_support::SmallLevelJson()}};
  auto* panel = world.Get<UI::SettingsPanel>("Settings UI");
  auto* row = world.Get<engine::UIRect>("SoundToggle");
  const glm::vec2 authored = row->sizeDelta;
  const float width = panel->_settingsBg->sizeDelta.x;
  const float openAt100 = panel->_panelSize;
  // A first start at 150%: the panel's first opening is already the grown one.
  Profile::PlayerSettings::SetTextSize(150);
  world.Press("Settings");
  world.RunUntil([&] { return panel->IsActive(); }, 2.0f);
  EXPECT_GE(panel->_settingsBg->sizeDelta.x, width * 1.5f - 0.01f);
  EXPECT_NEAR(panel->_settingsBg->sizeDelta.y, openAt100 * 1.25f, 0.01f);
  struct Case {
    int size;
    float wider;   // than authored, at the least
    float taller;  // than authored
  };
  for (const Case c : {Case{125, 1.25f, 1.125f}, Case{150, 1.5f, 1.25f}, Case{100, 1.0f, 1.0f}}) {
    SCOPED_TRACE(c.size);
    while (Profile::PlayerSettings::TextSize() != c.size) {
      world.Press("TextSizeRow");
      world.RunFrame();
    }
    EXPECT_GE(row->sizeDelta.x, authored.x * c.wider - 0.01f);
    EXPECT_GE(panel->_settingsBg->sizeDelta.x, width * c.wider - 0.01f);
    EXPECT_NEAR(row->sizeDelta.y, authored.y * c.taller, 0.01f);
    EXPECT_NEAR(panel->_settingsBg->sizeDelta.y, openAt100 * c.taller, 0.01f) << "the open panel follows at once";
    panel->Toggle();
    world.RunUntil([&] { return !panel->IsActive() && !panel->IsTweening(); }, 2.0f);
    panel->Toggle();
    world.RunUntil([&] { return panel->IsActive(); }, 2.0f);
    EXPECT_NEAR(panel->_settingsBg->sizeDelta.y, openAt100 * c.taller, 0.01f) << "and opens to it again";
  }
}
