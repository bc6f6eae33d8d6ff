// The settings panel's "More time" switch, pressed as a player presses it:
// it flips relaxed patience, shows it, and the settings file keeps it for the
// next start.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "profile/PlayerSettings.h"
#include "support/SpaWorld.h"
#include "ui/DisabledStateBtn.h"
#include "ui/SettingsPanel.h"

TEST(PatienceSwitch, APressFlipsRelaxedPatienceAndTheNextStartReadsItBack) {
  testing_support::SpaWorld world{{testing_support::SmallLevelJson()}};
  world.Press("Settings");
  world.RunUntil([&] { return world.Get<UI::SettingsPanel>("Settings UI")->IsActive(); }, 2.0f);
  auto* toggle = world.Get<UI::Buttons::DisabledStateBtn>("PatienceToggle");
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(Profile::PlayerSettings::RelaxedPatience()) << "off by default";
  EXPECT_TRUE(toggle->_offState->activeSelf());

  for (bool expected : {true, false, true}) {
    world.Press("PatienceToggle");
    world.RunFrame();
    EXPECT_EQ(Profile::PlayerSettings::RelaxedPatience(), expected);
    EXPECT_EQ(toggle->_offState->activeSelf(), !expected);
    Profile::PlayerSettings::SetRelaxedPatience(!expected);
    Profile::PlayerSettings::Load();  // as the next start reads the file
    EXPECT_EQ(Profile::PlayerSettings::RelaxedPatience(), expected);
  }
}
