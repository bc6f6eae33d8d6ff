// Reduced motion as a player meets it on a booted spa: the switch on the
// settings panel and its file, coins that fade in on the counter and land
// when flying ones would, a table badge that dims instead of growing, and a
// settings panel that fades in place instead of growing its rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "data/Hub.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/world/World.h"
#include "flow/coins/FlightCoin.h"
#include "flow/coins/UIPoint.h"
#include "indicators/BigIconBadge.h"
#include "profile/PlayerProfile.h"
#include "profile/PlayerSettings.h"
#include "spa/BasicMassageTable.h"
#include "spa/BasicVisitor.h"
#include "spa/BasicWaitingSeat.h"
#include "support/SpaWorld.h"
#include "ui/DisabledStateBtn.h"
#include "ui/SettingsPanel.h"

using Profile::PlayerSettings;

namespace {

// Opening for output empties the file first, so an empty text leaves a settings file without any
// entry. The stream is a temporary that closes at the end of the statement, so the text is on disk
// before a Load that follows. Binary mode keeps line ends as given.
void WriteSettings(const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(PlayerSettings::Path()).parent_path());
  std::ofstream(PlayerSettings::Path(), std::ios::binary) << text;
}

// One payment of the visitor on Seat 1, frame by frame: the frames at which
// coins land, and the coins seen away from the counter while they are out.
struct Shower {
  // One entry per coin, so coins that land together repeat the same frame number and the size is
  // the number of coins landed.
  std::vector<int> landedAtFrame;
  int seenAwayFromCounter = 0;  // frames x coins, visible and not on the counter
  int seenOnCounter = 0;
};

// Each call builds its own world and spa with the same arguments, so two runs differ only in the
// motion setting and can be compared frame by frame.
Shower PayOnce(bool reduced) {
  engine::World world;
  engine::World::Scope current(world);
  testing_support::SpaWorld spa{{testing_support::SmallLevelJson()}, 9};
  PlayerSettings::SetReducedMotion(reduced);
  spa.RunSeconds(0.1f);
  Shower shower;
  int frame = 0;
  engine::ReleaseList subscriptions;
  // The handler captures the frame counter by reference and so notes the frame being run when the
  // coin lands. The list that holds the subscription is declared after the counter and the shower,
  // and is destroyed before them.
  subscriptions.Add(Data::Hub::CoinFlightComplete.Subscribe([&] { shower.landedAtFrame.push_back(frame); }));
  Spa::BasicVisitor* visitor = spa.Get<Spa::BasicWaitingSeat>("Seat 1")->visitor.Get();
  EXPECT_NE(visitor, nullptr);
  // ASSERT cannot be used in a function that returns a value, so the helper gives back an empty
  // shower, which the test then rejects for not having 20 landings.
  if (visitor == nullptr) return shower;
  visitor->Pay();
  const engine::SceneObject* counter = spa.Find("Counter Coin");
  const engine::SceneObject* layer = spa.Find("Flying Coins");
  for (; frame < 120; ++frame) {
    spa.RunFrame();
    // Counter and coins are looked up again after every frame, so the comparison uses positions
    // from the same moment even if the counter moves or coins come and go.
    const glm::vec3 target = Flow::PointOf(*counter);
    std::vector<FX::CoinFX::FlightCoin*> coins;
    layer->GetComponentsInChildren(coins);
    for (FX::CoinFX::FlightCoin* coin : coins) {
      const auto* image = coin->sceneObject()->GetComponent<engine::UIImage>();
      // A coin that is fully transparent is out but not seen, so it counts on neither side. This
      // lets a hidden coin be anywhere without failing the run with reduced motion.
      if (image == nullptr || image->color.a <= 0.0f) continue;
      const glm::vec3 at = Flow::PointOf(*coin->sceneObject());
      const bool onCounter = std::abs(at.x - target.x) < 0.5f && std::abs(at.y - target.y) < 0.5f;
      ++(onCounter ? shower.seenOnCounter : shower.seenAwayFromCounter);
    }
  }
  return shower;
}

// The rate-us prompt opened from the settings, frame by frame: when its
// "No, thanks" button first shows and when it is fully there, and whether it
// was ever seen part-grown.
struct Entrance {
  // -1 means it did not happen within the frames watched, which keeps it apart from frame 0.
  int shownAt = -1;
  int fullAt = -1;
  bool partGrown = false;
};

// Frames are counted from the press on the rate-us button, after the settings panel has finished
// opening, so the panel's own entrance does not shift the numbers.
Entrance OpenRateUs(bool reduced) {
  engine::World world;
  engine::World::Scope current(world);
  testing_support::SpaWorld spa{{testing_support::SmallLevelJson()}, 5};
  PlayerSettings::SetReducedMotion(reduced);
  spa.Press("Settings");
  spa.RunUntil([&] { return spa.Get<UI::SettingsPanel>("Settings UI")->IsActive(); }, 2.0f);
  spa.Press("RateUs");
  const engine::SceneObject* button = spa.Find("RateCancel");
  const auto* group = button->GetComponent<engine::UIGroup>();
  Entrance seen;
  for (int frame = 0; frame < 180; ++frame) {
    spa.RunFrame();
    const float scale = button->localScale.x;
    const float alpha = group != nullptr ? group->alpha : 1.0f;
    // Spring and fade share one meaning of shown: active, with both scale and alpha above 0. A
    // button waiting at scale 0 and one waiting at alpha 0 are both still hidden, so their first
    // frames can be compared.
    const bool shown = button->activeInHierarchy() && scale > 0.0f && alpha > 0.0f;
    if (shown && seen.shownAt < 0) seen.shownAt = frame;
    if (shown && scale == 1.0f && alpha == 1.0f && seen.fullAt < 0) seen.fullAt = frame;
    // Only a scale strictly between 0 and 1 counts, so a spring's overshoot above 1 is not taken
    // as part-grown.
    if (scale > 0.0f && scale < 1.0f) seen.partGrown = true;
  }
  return seen;
}

}  // namespace

TEST(ReducedMotion, CoinsAppearOnTheCounterAndLandOnTheFramesFlyingCoinsDo) {
  const Shower flying = PayOnce(false);
  const Shower still = PayOnce(true);
  // Without this count, two runs in which no coin landed would have equal lists and pass the
  // comparison below.
  ASSERT_EQ(flying.landedAtFrame.size(), 20u);
  EXPECT_EQ(still.landedAtFrame, flying.landedAtFrame) << "the counter counts up on the same frames";
  EXPECT_GT(flying.seenAwayFromCounter, 0) << "with motion the coins are seen on their way";
  EXPECT_EQ(still.seenAwayFromCounter, 0) << "no coin is seen mid-flight";
  EXPECT_GT(still.seenOnCounter, 0) << "the coins are seen, fading in on the counter";
}

TEST(ReducedMotion, TheTableBadgeKeepsItsSizeAndDimsForHalfASecondWhenAVisitorSettles) {
  testing_support::SpaWorld world{{testing_support::SmallLevelJson()}};
  PlayerSettings::SetReducedMotion(true);
  world.RunFrame();
  auto* table = world.Get<Spa::BasicMassageTable>("Table 1");
  auto* seat = world.Get<Spa::BasicWaitingSeat>("Seat 1");
  ASSERT_TRUE(table && table->bigIcon && seat);
  engine::SceneObject* badge = table->bigIcon->sceneObject();
  engine::UIImage* icon = table->bigIcon->image.Get();
  ASSERT_NE(icon, nullptr);
  // The visitor has to arrive and become interactable before a tap can choose it, and the limit of
  // 30 seconds keeps a visitor that never comes from hanging the test.
  world.RunUntil([&] { return seat->visitor && seat->visitor->IsInteractable(); }, 30.0f);
  ASSERT_TRUE(seat->visitor);
  seat->visitor->preference = Treatment::IconsInfo::EPreference::None;
  world.Tap(seat->visitor->sceneObject(), 0.9f);
  world.RunFrame();
  world.Tap(table->sceneObject());
  // The extremes start at the opposite ends, so the first frame replaces them. A largest size of
  // exactly 1 then means the badge was seen at full size and at no time above it.
  float lowest = 1.0f;
  float largest = 0.0f;
  int dimFrames = 0;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    world.RunFrame();
    largest = std::max(largest, badge->localScale.x);
    lowest = std::min(lowest, icon->color.a);
    if (icon->color.a < 1.0f) ++dimFrames;
  }
  // Checked after the loop because a visitor still on its way would leave the badge untouched, and
  // the size check would pass without proving anything.
  ASSERT_TRUE(table->visitor) << "the visitor reached the table";
  EXPECT_EQ(largest, 1.0f) << "the badge never grows";
  EXPECT_NEAR(lowest, 0.4f, 0.02f);
  EXPECT_EQ(icon->color.a, 1.0f) << "back to full after the dim";
  // Dimmed frames times the frame length give seconds. The margin of two and a half frames allows
  // for the fade starting and ending between frames.
  EXPECT_NEAR(dimFrames * testing_support::SpaWorld::kDt, 0.5f, 2.5f * testing_support::SpaWorld::kDt);
}

TEST(ReducedMotion, TheSettingsPanelFadesInWithEveryRowWhereItRests) {
  testing_support::SpaWorld world{{testing_support::SmallLevelJson()}};
  PlayerSettings::SetReducedMotion(true);
  auto* panel = world.Get<UI::SettingsPanel>("Settings UI");
  ASSERT_TRUE(panel && panel->_cg);
  const std::vector<std::string> rows = {"SoundToggle", "VibrationToggle", "PatienceToggle", "MotionToggle",
                                         "LanguageRow", "TextSizeRow",     "RestorePurchases", "RateUs"};
  world.Press("Settings");
  world.RunFrame();
  ASSERT_TRUE(panel->IsTweening());
  // The places are noted while the fade is still running, one frame after the press, so a row that
  // slides or grows into place would differ from them later on.
  std::vector<engine::ScreenRect> first;
  for (const std::string& row : rows) first.push_back(world.Get<engine::UIRect>(row)->GetScreenRect());
  const float background = panel->_settingsBg->sizeDelta.y;
  float alpha = panel->_cg->alpha;
  EXPECT_LT(alpha, 0.5f) << "it fades in from nearly nothing";
  int frames = 0;
  // The limit of 120 frames ends the loop if the fade never finishes, and the checks after it then
  // fail in place of a hang.
  while (panel->IsTweening() && frames < 120) {
    world.RunFrame();
    ++frames;
    // The alpha is compared with that of the frame before, so it may pause but not fall back.
    EXPECT_GE(panel->_cg->alpha, alpha);
    alpha = panel->_cg->alpha;
    EXPECT_EQ(panel->_settingsBg->sizeDelta.y, background) << "the panel does not grow";
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const engine::ScreenRect now = world.Get<engine::UIRect>(rows[i])->GetScreenRect();
      EXPECT_EQ(now.min, first[i].min) << rows[i] << " moved at frame " << frames;
      EXPECT_EQ(now.size, first[i].size) << rows[i] << " changed size at frame " << frames;
    }
  }
  EXPECT_TRUE(panel->IsActive());
  EXPECT_EQ(panel->_cg->alpha, 1.0f);
  EXPECT_GT(frames, 3) << "a fade, not a cut";
}

TEST(ReducedMotion, TheSwitchFollowsThePlatformUntilPressedAndTheFileKeepsThePress) {
  struct Case {
    const char* file;
    bool platform;
    bool expected;
  };
  testing_support::SpaWorld world{{testing_support::SmallLevelJson()}};
  // With an empty file the platform decides. A written 0 or 1 wins over it both ways: 0 keeps
  // motion although the platform reduces it, and 1 reduces it although the platform does not.
  for (const Case c : {Case{"", false, false}, Case{"", true, true}, Case{"ReducedMotion=0\n", true, false},
                       Case{"ReducedMotion=1\n", false, true}}) {
    SCOPED_TRACE(std::string(c.file) + (c.platform ? " platform reduces" : ""));
    WriteSettings(c.file);
    PlayerSettings::SetSystemReducedMotion(c.platform);
    PlayerSettings::Load();
    EXPECT_EQ(PlayerSettings::ReducedMotion(), c.expected);
  }

  // Starts from a platform that reduces motion and a file without a choice, so the single press
  // must turn the setting off. The platform still asks for less motion at the last Load, so only
  // the saved press can explain the result.
  WriteSettings("");
  PlayerSettings::SetSystemReducedMotion(true);
  PlayerSettings::Load();
  world.Press("Settings");
  world.RunUntil([&] { return world.Get<UI::SettingsPanel>("Settings UI")->IsActive(); }, 2.0f);
  world.Press("MotionToggle");
  world.RunFrame();
  EXPECT_FALSE(PlayerSettings::ReducedMotion()) << "the press turns the platform's choice off";
  EXPECT_TRUE(world.Get<UI::Buttons::DisabledStateBtn>("MotionToggle")->_offState->activeSelf());
  PlayerSettings::Load();  // as the next start reads the file
  EXPECT_FALSE(PlayerSettings::ReducedMotion()) << "the player's choice outlives the platform's";
}

// The spring run is the measure for the fade, so its timing can be tuned without new numbers here.
// Both of its frames are asserted first, or two entrances that never showed would agree at -1.
TEST(ReducedMotion, TheRateUsButtonsFadeInWhenTheirSpringWouldHaveStartedAndEndTogether) {
  const Entrance spring = OpenRateUs(false);
  const Entrance fade = OpenRateUs(true);
  ASSERT_GE(spring.shownAt, 0);
  ASSERT_GE(spring.fullAt, 0);
  EXPECT_TRUE(spring.partGrown) << "with motion it springs in";
  EXPECT_FALSE(fade.partGrown) << "without, it never shows part-grown";
  EXPECT_EQ(fade.shownAt, spring.shownAt) << "it comes when the spring would start";
  EXPECT_EQ(fade.fullAt, spring.fullAt) << "and is fully there when the spring would end";
}
