// The settings panel's language row, pressed as a player presses it: the
// texts already on screen change at once, patterns built by components follow,
// and the choice is in the settings file for the next start.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "content/Languages.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Translations.h"
#include "engine/ui/UIText.h"
#include "profile/PlayerSettings.h"
#include "support/SpaWorld.h"
#include "ui/SettingsPanel.h"

namespace {

class LanguageRowTest : public ::testing::Test {
 protected:
  testing_support::SpaWorld world{{testing_support::SmallLevelJson()}};

  std::string Shown(const std::string& object, const std::string& child = "Label") {
    engine::SceneObject* o = world.Find(object);
    if (o == nullptr) return "<no " + object + ">";
    std::vector<engine::UIText*> texts;
    o->GetComponentsInChildren<engine::UIText>(texts, true);
    for (engine::UIText* t : texts) {
      if (t->sceneObject()->name() == child) return t->text;
    }
    return "<no text>";
  }
  void PressRow() {
    world.Press("LanguageRow");
    world.RunFrame();
  }
};

TEST_F(LanguageRowTest, EachPressShowsTheNextLanguageOnScreenAndKeepsItForTheNextStart) {
  world.Press("Settings");
  world.RunUntil([&] { return world.Get<UI::SettingsPanel>("Settings UI")->IsActive(); }, 2.0f);
  ASSERT_EQ(engine::Translations::Language(), "en");
  ASSERT_EQ(Shown("Play"), "Play");

  PressRow();
  EXPECT_EQ(engine::Translations::Language(), "de");
  EXPECT_EQ(Shown("LanguageRow", "Value"), "Deutsch");
  EXPECT_EQ(Shown("LanguageRow"), "Sprache");
  EXPECT_EQ(Shown("Play"), "Spielen");
  EXPECT_EQ(Shown("SoundToggle"), "Ton");
  EXPECT_EQ(Shown("SoundToggle", "State"), "An");
  EXPECT_EQ(Shown("Level Label", "Text"), "Level 1");
  PressRow();  // es
  PressRow();  // fr
  EXPECT_EQ(Shown("Play"), "Jouer");
  EXPECT_EQ(Shown("Level Label", "Text"), "Niveau 1");
  EXPECT_EQ(Shown("Continue"), "Continuer");  // on a hidden screen too

  std::ifstream in(Profile::PlayerSettings::Path());
  std::stringstream file;
  file << in.rdbuf();
  EXPECT_NE(file.str().find("Language=fr\n"), std::string::npos) << file.str();
  Profile::PlayerSettings::SetLanguage("");
  Profile::PlayerSettings::Load();  // as the next start reads it
  EXPECT_EQ(Content::Languages::Choose(std::nullopt), "fr");

  for (int i = 0; i < 4; ++i) PressRow();  // pt_BR, ru, ja, and round to English
  EXPECT_EQ(engine::Translations::Language(), "en");
  EXPECT_EQ(Shown("Play"), "Play");
  EXPECT_EQ(Shown("SoundToggle", "State"), "On");
  EXPECT_EQ(Shown("Level Label", "Text"), "Level 1");
  EXPECT_EQ(Shown("LanguageRow", "Value"), "English");
}

}  // namespace
