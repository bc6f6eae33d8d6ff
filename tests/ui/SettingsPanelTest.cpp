// The settings panel as the player meets it: real taps on the real hit test
// of a booted spa, the switches' effect on the platform and the profile, the
// open and close animation's rules, and the switches surviving a restart
// through the real save file.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/Hub.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/world/World.h"
#include "profile/PlayerProfile.h"
#include "support/SpaWorld.h"
#include "ui/DisabledStateBtn.h"
#include "ui/SettingsPanel.h"

using Profile::PlayerProfile;
using UI::SettingsPanel;
using UI::Buttons::DisabledStateBtn;

namespace {

// Googletest builds a new fixture object for each test, so each one boots its own spa from the
// small level. The panel pointer leads into that world and must not be used after the fixture is
// gone.
struct SettingsPanelTest : ::testing::Test {
  testing_support::SpaWorld world{{testing_support::SmallLevelJson()}};
  SettingsPanel* panel = nullptr;

  void SetUp() override {
    world.RunFrame();
    panel = world.Get<SettingsPanel>("Settings UI");
    ASSERT_NE(panel, nullptr);
  }
  engine::SceneObject* Root() const { return panel->_root.Get(); }
  // Reads what the switch shows, not what the profile stores, so a test can catch a switch whose
  // picture disagrees with the setting behind it.
  bool OffShown(const std::string& name) const {
    return world.Get<DisabledStateBtn>(name)->_offState->activeSelf();
  }
  // Opens the panel through its button and waits for the animation.
  void Open() {
    // The same button closes an open panel, so Open needs the panel closed when it is called.
    world.Press("Settings");
    world.RunUntil([&] { return panel->IsActive(); }, 2.0f);
    // The wait can also end because its two seconds are up, so the state is checked once more. A
    // fatal failure here returns from Open alone, not from the test that called it.
    ASSERT_TRUE(panel->IsActive());
  }
};

TEST_F(SettingsPanelTest, ANewProfileShowsBothSwitchesOnAndTheSoundSwitchMutesAtOnce) {
  EXPECT_FALSE(Root()->activeSelf()) << "the panel starts closed";
  Open();
  EXPECT_FALSE(OffShown("SoundToggle"));
  EXPECT_FALSE(OffShown("VibrationToggle"));
  EXPECT_EQ(engine::Application::MasterVolume(), 1.0f);

  world.Press("SoundToggle");
  world.RunFrame();
  EXPECT_TRUE(PlayerProfile::SoundDisabled());
  EXPECT_EQ(engine::Application::MasterVolume(), 0.0f);
  EXPECT_TRUE(OffShown("SoundToggle"));
  // The other switch is checked as well, in its picture and in the profile, so that one tap
  // changing both settings would be noticed.
  EXPECT_FALSE(OffShown("VibrationToggle"));
  EXPECT_FALSE(PlayerProfile::VibroDisabled());

  world.Press("SoundToggle");
  world.RunFrame();
  EXPECT_FALSE(PlayerProfile::SoundDisabled());
  EXPECT_EQ(engine::Application::MasterVolume(), 1.0f);
  EXPECT_FALSE(OffShown("SoundToggle"));
}

TEST_F(SettingsPanelTest, TheVibrationSwitchTurnsHapticsOffAndRumblesOnlyWhenTurnedBackOn) {
  int rumbles = 0;
  // The callback holds a reference to the local counter, so it must be taken out again before this
  // test returns.
  engine::Haptics::SetRumbler([&](float) { ++rumbles; });
  Open();
  world.Press("VibrationToggle");
  world.RunFrame();
  EXPECT_TRUE(PlayerProfile::VibroDisabled());
  EXPECT_TRUE(engine::Application::HapticsDisabled());
  EXPECT_TRUE(OffShown("VibrationToggle"));
  EXPECT_EQ(rumbles, 0) << "switching vibration off must not vibrate";

  world.Press("VibrationToggle");
  world.RunFrame();
  EXPECT_FALSE(engine::Application::HapticsDisabled());
  EXPECT_FALSE(OffShown("VibrationToggle"));
  // The counter runs through the whole test: it was still 0 after switching off, so 1 here means a
  // single rumble, caused by switching back on.
  EXPECT_EQ(rumbles, 1);
  engine::Haptics::SetRumbler(nullptr);
}

TEST_F(SettingsPanelTest, TapsOnTheSettingsButtonWhileAnimatingAreIgnored) {
  world.Press("Settings");
  world.RunFrame();
  // The tap below proves something only if it lands during the animation, so the test stops here
  // when none is running.
  ASSERT_TRUE(panel->IsTweening());
  ASSERT_TRUE(Root()->activeSelf());
  world.Press("Settings");  // during the opening
  world.RunFrame();
  EXPECT_TRUE(panel->IsTweening()) << "the second tap must not start closing";
  world.RunUntil([&] { return panel->IsActive(); }, 2.0f);
  EXPECT_TRUE(panel->IsActive());
  // The ignored tap must not disturb the size either: the opening still ends exactly at the full
  // height.
  EXPECT_FLOAT_EQ(panel->_settingsBg->sizeDelta.y, panel->_panelSize);

  world.Press("Settings");  // open: this one closes
  world.RunFrame();
  // The active flag drops when the closing starts, not when it ends. It therefore means fully
  // open, while IsTweening tells whether a movement is still under way.
  EXPECT_FALSE(panel->IsActive());
  EXPECT_TRUE(panel->IsTweening());
  world.Press("Settings");  // during the closing
  // One second is enough for the closing to finish. Had the tap reversed it, the root would still
  // be showing afterwards.
  world.RunSeconds(1.0f);
  EXPECT_FALSE(panel->IsTweening());
  EXPECT_FALSE(panel->IsActive());
  EXPECT_FALSE(Root()->activeSelf());
  EXPECT_FLOAT_EQ(panel->_settingsBg->sizeDelta.y, panel->_closePanelSize);
}

TEST_F(SettingsPanelTest, TheCloseButtonClosesTheOpenPanel) {
  Open();
  world.Press("CloseSettings");
  world.RunSeconds(1.0f);
  EXPECT_FALSE(Root()->activeSelf());
  EXPECT_FALSE(panel->IsActive());
}

TEST_F(SettingsPanelTest, TheRateUsEntryIsShownOrHiddenAsAuthoredAndSizesThePanel) {
  struct Case {
    bool offered;
    float height;
  };
  // The authored heights: eight rows with the rate-us entry, seven without.
  for (const Case c : {Case{true, 1210.0f}, Case{false, 1080.0f}}) {
    SCOPED_TRACE(c.offered);
    // Set while the panel is closed, because the opening that follows is what has to apply it. The
    // entry accounts for 130 of the height: 1210 with it, 1080 without.
    panel->_showRateUsEntry = c.offered;
    Open();
    EXPECT_EQ(panel->_rateUsGO->activeSelf(), c.offered);
    EXPECT_FLOAT_EQ(panel->_settingsBg->sizeDelta.y, c.height);
    panel->Toggle();
    world.RunSeconds(1.0f);
    // The next round opens the panel through the settings button, which would close it instead if
    // it were still open.
    ASSERT_FALSE(Root()->activeSelf());
  }
}

TEST_F(SettingsPanelTest, ForceHideAndTheRateUsEntryStopTheOpeningSoItsEndCannotMarkThePanelOpen) {
  // ForceHide while opening.
  panel->Toggle();
  world.RunFrame();
  ASSERT_TRUE(panel->IsTweening());
  // Collapses the panel halfway through its opening. The second run afterwards is long enough for
  // the abandoned animation to reach its end, had it been left running.
  panel->ForceHide();
  world.RunSeconds(1.0f);
  EXPECT_FALSE(panel->IsActive()) << "a stale open completion marked the collapsed panel open";
  EXPECT_FALSE(panel->IsTweening());
  EXPECT_FLOAT_EQ(panel->_settingsBg->sizeDelta.y, panel->_closePanelSize);
  // The hide has to collapse the buttons too, not just the background, so the sound button's scale
  // is back at zero.
  EXPECT_EQ(panel->_soundButtonTrm->localScale.x, 0.0f);

  // The rate-us entry while opening: the panel closes and stays closed.
  int requests = 0;
  Data::RateUs::RateUsRequest last;
  auto listen = Data::Hub::ShowRateUs.Subscribe([&](const Data::RateUs::RateUsRequest& r) {
    ++requests;
    last = r;
  });
  panel->Toggle();
  world.RunFrame();
  ASSERT_TRUE(panel->IsTweening());
  // Clicks the button object directly, without going through a tap by name, while the panel is
  // still opening.
  ASSERT_TRUE(panel->_rateUsBtn->Click());
  world.RunSeconds(1.0f);
  EXPECT_EQ(requests, 1);
  EXPECT_TRUE(last.IsCalledFromSettings);
  EXPECT_FALSE(last.ShouldTransitionToLobby);
  EXPECT_FALSE(panel->IsActive());
  EXPECT_FALSE(panel->IsTweening());
  EXPECT_FALSE(Root()->activeSelf());
}

TEST_F(SettingsPanelTest, RestorePurchasesOnlyRaisesItsEvent) {
  int raised = 0;
  auto listen = Data::Hub::RestorePurchases.Subscribe([&] { ++raised; });
  Open();
  // Both settings are noted before the tap and compared after it, so the check does not depend on
  // what a new profile starts with.
  const bool sound = PlayerProfile::SoundDisabled();
  const bool vibro = PlayerProfile::VibroDisabled();
  world.Press("RestorePurchases");
  world.RunFrame();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(PlayerProfile::SoundDisabled(), sound);
  EXPECT_EQ(PlayerProfile::VibroDisabled(), vibro);
  EXPECT_TRUE(panel->IsActive()) << "the panel stays open";
}

// Does without the fixture because it needs two worlds, one after the other, over the same save
// directory. The first block must end before the second begins, so that the second boots as a
// restarted game would.
TEST(SettingsPersistence, BothSwitchesSurviveARestartThroughTheSaveFile) {
  // mkdtemp replaces the six X characters in place, so this has to be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/tmp/spa-settings-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  {
    engine::World first;
    // Declaration order matters: locals are destroyed in reverse, so the spa goes first, then the
    // scope, and the engine world last.
    engine::World::Scope current(first);
    testing_support::SpaWorld world({testing_support::SmallLevelJson()}, 1, testing_support::StartIn::Play, dir);
    world.RunFrame();
    world.Press("Settings");
    world.RunSeconds(1.0f);
    world.Press("SoundToggle");
    world.RunFrame();
    world.Press("VibrationToggle");
    world.RunFrame();
    ASSERT_TRUE(PlayerProfile::SoundDisabled() && PlayerProfile::VibroDisabled());
    // The save has to happen inside this block, while the first world is still the current one.
    ASSERT_EQ(PlayerProfile::FinalSave(), "");
  }
  {
    engine::World second;
    engine::World::Scope current(second);
    testing_support::SpaWorld world({testing_support::SmallLevelJson()}, 1, testing_support::StartIn::Play, dir);
    world.RunFrame();
    EXPECT_TRUE(PlayerProfile::SoundDisabled());
    EXPECT_TRUE(PlayerProfile::VibroDisabled());
    // The loaded settings must reach the platform as well as the profile, and do so without a tap
    // or an opened panel.
    EXPECT_EQ(engine::Application::MasterVolume(), 0.0f);
    EXPECT_TRUE(engine::Application::HapticsDisabled());
    // The switches show their off state as soon as the panel exists.
    EXPECT_TRUE(world.Get<DisabledStateBtn>("SoundToggle")->_offState->activeSelf());
    EXPECT_TRUE(world.Get<DisabledStateBtn>("VibrationToggle")->_offState->activeSelf());
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
