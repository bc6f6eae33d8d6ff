// The settings panel and the rate-us prompt in the real window (Xvfb in CI),
// reached by mouse clicks that X delivers to the game's window: the
// screenshots are read back for the open panel with its switches, the lit
// stars, and five stars handing the store link to the desktop's opener (a
// stand-in `xdg-open` on PATH that writes down its arguments).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#include <sstream>

#include "app/ChildProcess.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kXdotool = "/usr/bin/xdotool";

struct Rgb {
  int r, g, b;
};

struct Shot {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  Rgb At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  template <class Predicate>
  int Count(int x0, int y0, int x1, int y1, Predicate p) const {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(width, x1); ++x) n += p(At(x, y)) ? 1 : 0;
    return n;
  }
};

Shot LoadShot(const std::filesystem::path& file) {
  Shot s;
  int channels = 0;
  if (unsigned char* data = stbi_load(file.string().c_str(), &s.width, &s.height, &channels, 3)) {
    s.pixels.assign(data, data + static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 3);
    stbi_image_free(data);
  }
  return s;
}

// A click at a window pixel of the 540 x 960 window. The X pointer clicks
// whatever window is on top there, so these tests run alone (RUN_SERIAL in
// CMakeLists.txt) and raise the game's window first.
struct Click {
  int x, y;
  std::chrono::milliseconds after;  // wait before it
  bool press = true;                // false: the pointer only moves there
  bool onScreen = false;            // x, y on the X screen rather than in the window
};

struct ClickedRun {
  Shot shot;
  std::string log;
  std::filesystem::path dataDir;
};

// Runs the game in a window for `seconds`, clicks `clicks` once the window
// is up, and returns the last frame. `scratch` keeps the data and any
// stand-in programs; `path` prefixes PATH when not empty.
ClickedRun PlayWithClicks(const spa_test::ScratchDir& scratch, double seconds, const std::vector<Click>& clicks,
                          const std::string& path = "", const std::vector<std::string>& extraArgs = {}) {
  ClickedRun run;
  run.dataDir = scratch.path() / "data";
  std::vector<std::string> addEnv;
  if (!path.empty()) addEnv.push_back("PATH=" + path + ":" + std::getenv("PATH"));
  std::vector<std::string> args{"--window", "540x960", "--seed", "42", "--seconds", std::to_string(seconds),
                                "--data-dir", run.dataDir.string(), "--screenshot", (scratch.path() / "shot.png").string()};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  spa_test::ChildProcess game(spa_test::SpaBinary(), args, {}, addEnv);
  EXPECT_TRUE(game.WaitForOutput("window open", 60s)) << "the window never opened";
  {
    spa_test::ChildProcess search(kXdotool, {"search", "--sync", "--pid", std::to_string(game.pid())});
    const auto found = search.Wait(30s);
    const std::string window = found.out.substr(0, found.out.find('\n'));
    EXPECT_FALSE(window.empty()) << "no X window of the game: " << found.err;
    spa_test::ChildProcess raise(kXdotool, {"windowraise", window});
    raise.Wait(10s);
    for (const Click& c : clicks) {
      std::this_thread::sleep_for(c.after);
      std::vector<std::string> args = {"mousemove"};
      if (!c.onScreen) args.insert(args.end(), {"--window", window});
      args.insert(args.end(), {std::to_string(c.x), std::to_string(c.y)});
      if (c.press) args.insert(args.end(), {"click", "1"});
      spa_test::ChildProcess click(kXdotool, args);
      EXPECT_EQ(click.Wait(10s).exitCode, 0);
    }
  }
  const auto result = game.Wait(120s);
  run.log = result.out + result.err;
  EXPECT_TRUE(result.exited && result.exitCode == 0) << run.log;
  run.shot = LoadShot(scratch.path() / "shot.png");
  return run;
}

// Window pixels of the widgets (the canvas at half size).
// The first click waits for the start-up splash and its blocker to go.
const Click kGear{490, 50, 1800ms};
const Click kSoundSwitch{385, 192, 1200ms};
const Click kRateUsEntry{385, 660, 1200ms};  // the last of the panel's eight rows
constexpr int kStarY = 425;
int StarX(int star) { return 110 + 80 * (star - 1); }

bool Gold(Rgb c) { return c.r > 225 && c.g > 150 && c.g < 220 && c.b < 120; }
bool Grey(Rgb c) { return std::abs(c.r - c.g) < 14 && std::abs(c.g - c.b) < 14 && c.r > 110 && c.r < 175; }
bool Green(Rgb c) { return c.g > c.r + 30 && c.g > c.b + 8; }
bool Cream(Rgb c) { return c.r > 245 && c.g > 235 && c.b > 215 && c.b < 240; }

#define SKIP_WITHOUT_DISPLAY()                                                                      \
  if (std::getenv("DISPLAY") == nullptr)                                                            \
    GTEST_SKIP() << "DISPLAY is unset: no X server to open the window on (./test.sh starts Xvfb)"; \
  if (!std::filesystem::exists(kXdotool)) GTEST_SKIP() << "xdotool is not installed";              \
  ASSERT_FALSE(spa_test::SpaBinary().empty()) << "SPA_BIN_DIR is not set; run the tests through ctest"

TEST(OverlayView, ClicksOpenTheSettingsPanelAndTurnTheSoundOffForGood) {
  SKIP_WITHOUT_DISPLAY();
  spa_test::ScratchDir scratch;
  const ClickedRun run = PlayWithClicks(scratch, 6.0, {kGear, kSoundSwitch});
  const Shot& s = run.shot;
  ASSERT_EQ(s.width, 540) << run.log;
  // The open card, top right, below the gear.
  EXPECT_GT(s.Count(250, 95, 520, 430, Cream), 25000) << "the panel's card";
  // The sound switch shows its grey off face, the vibration switch stays green.
  EXPECT_GT(s.Count(280, 170, 500, 212, Grey), 3000) << "sound switch off";
  EXPECT_GT(s.Count(280, 240, 500, 282, Green), 3000) << "vibration switch on";
  // Dark label ink: the title and the switch texts are drawn.
  EXPECT_GT(s.Count(260, 105, 420, 145, [](Rgb c) { return c.r + c.g + c.b < 300; }), 300) << "the title";
  // The save file holds the switch: SoundDisabled at byte 350, VibroDisabled at 349.
  const std::string save = spa_test::ReadWhole(run.dataDir / "Data" / "PlayerData.dat");
  ASSERT_EQ(save.size(), 545u) << run.log;
  EXPECT_EQ(save[350], 1);
  EXPECT_EQ(save[349], 0);
}

TEST(OverlayView, TheRateUsPromptFromTheSettingsLightsTheStarsUpToTheClickedOne) {
  SKIP_WITHOUT_DISPLAY();
  spa_test::ScratchDir scratch;
  const ClickedRun run =
      PlayWithClicks(scratch, 7.0, {kGear, kRateUsEntry, Click{StarX(3), kStarY, 1500ms}});
  const Shot& s = run.shot;
  ASSERT_EQ(s.width, 540) << run.log;
  for (int star = 1; star <= 5; ++star) {
    const int gold = s.Count(StarX(star) - 32, kStarY - 32, StarX(star) + 32, kStarY + 32, Gold);
    if (star <= 3) {
      EXPECT_GT(gold, 700) << "star " << star << " should be lit";
    } else {
      EXPECT_LT(gold, 50) << "star " << star << " should be dark";
    }
  }
  // The spa behind the prompt is dimmed: the bottom band, plain background
  // otherwise, is much darker than the background colour.
  const Rgb corner = s.At(20, 930);
  EXPECT_LT(corner.r + corner.g + corner.b, 450) << corner.r << "," << corner.g << "," << corner.b;
}

TEST(OverlayView, FiveStarsHandTheStoreLinkToTheDesktopOpenerAsOneArgument) {
  SKIP_WITHOUT_DISPLAY();
  spa_test::ScratchDir scratch;
  const std::filesystem::path bin = scratch.path() / "bin";
  std::filesystem::create_directories(bin);
  {
    std::ofstream opener(bin / "xdg-open");
    opener << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.args\"\n";
  }
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  const ClickedRun run = PlayWithClicks(
      scratch, 7.0, {kGear, kRateUsEntry, Click{StarX(5), kStarY, 1500ms}, Click{270, 520, 600ms}}, bin.string());
  ASSERT_EQ(run.shot.width, 540) << run.log;
  EXPECT_EQ(spa_test::ReadWhole(bin / "xdg-open.args"), "1\nmarket://details?id=com.spastudio.spa\n") << run.log;
  // The prompt has closed: no lit star is left where stars 4 and 5 were (the
  // lobby's coin, left of them, is gold too).
  EXPECT_LT(run.shot.Count(StarX(4) - 32, kStarY - 32, StarX(5) + 32, kStarY + 32, Gold), 50);
  // Rated for good, in the save: RateUsDeniedCompletely at byte 508.
  const std::string save = spa_test::ReadWhole(run.dataDir / "Data" / "PlayerData.dat");
  ASSERT_EQ(save.size(), 545u);
  EXPECT_EQ(save[508], 1);
}

// The canvas points (top-left pixels of 1080 x 1920) the taps of a headless
// run's replay went to, in order.
std::vector<std::pair<float, float>> TapPointsOf(const std::string& replay) {
  std::vector<std::pair<float, float>> points;
  std::istringstream lines(replay);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string time, verb;
    float x = 0, y = 0;
    if (words >> time >> verb >> x >> y && verb == "tap") points.emplace_back(x, y);
  }
  return points;
}

TEST(OverlayView, ARunRecordedByClicksPlaysBackHeadlessToTheSameSave) {
  SKIP_WITHOUT_DISPLAY();
  spa_test::ScratchDir scratch;
  // Where Play, the first seat and the first table are, from a headless run.
  {
    std::ofstream(scratch.path() / "aim.txt") << "1 tap @Play\n2 tap @Seat 1\n3 tap @Table 1\n";
    spa_test::ChildProcess aim(spa_test::SpaBinary(),
                               {"--headless", "--seed", "42", "--seconds", "4", "--data-dir",
                                (scratch.path() / "aim").string(), "--script", (scratch.path() / "aim.txt").string(),
                                "--record", (scratch.path() / "aim-replay.txt").string()});
    ASSERT_EQ(aim.Wait(60s).exitCode, 0);
  }
  const auto aimed = TapPointsOf(spa_test::ReadWhole(scratch.path() / "aim-replay.txt"));
  ASSERT_EQ(aimed.size(), 3u);
  const auto at = [&aimed](std::size_t i, std::chrono::milliseconds after) {
    return Click{static_cast<int>(aimed[i].first / 2.0f), static_cast<int>(aimed[i].second / 2.0f), after};
  };
  // Play, then the seat and the table three times over: the first visitor
  // sits down at about 8 s, and a loaded machine plays the recording slower.
  const std::vector<Click> clicks{at(0, 1800ms), at(1, 7700ms), at(2, 500ms), at(1, 1500ms),
                                  at(2, 500ms),  at(1, 1500ms), at(2, 500ms)};
  const auto replay = scratch.path() / "clicked.txt";
  const ClickedRun run = PlayWithClicks(scratch, 18.0, clicks, "", {"--record", replay.string()});
  const std::string recorded = spa_test::ReadWhole(replay);
  EXPECT_EQ(TapPointsOf(recorded).size(), clicks.size()) << "every click is a tap in the replay:\n" << recorded;

  const auto played = scratch.path() / "played";
  spa_test::ChildProcess back(spa_test::SpaBinary(),
                              {"--headless", "--replay", replay.string(), "--data-dir", played.string()});
  const auto result = back.Wait(60s);
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
  EXPECT_NE(result.out.find("replay: identical"), std::string::npos) << result.out;
  const std::string save = spa_test::ReadWhole(run.dataDir / "Data" / "PlayerData.dat");
  ASSERT_EQ(save.size(), 545u) << run.log;
  EXPECT_EQ(spa_test::ReadWhole(played / "Data" / "PlayerData.dat"), save);
  // The clicks served the visitor: the balance (8 bytes at 341) is not zero.
  EXPECT_NE(save.substr(341, 8), std::string(8, '\0')) << recorded;
}

}  // namespace

TEST(OverlayView, TheHoverTooltipGoesWhenThePointerLeavesTheWindow) {
  SKIP_WITHOUT_DISPLAY();
  // Resting on the first layout's plain table (left of the middle) names it;
  // then the pointer leaves the window for a far corner of the X screen.
  const Click play{270, 560, 1800ms};
  const Click rest{150, 505, 1200ms, false};
  const Click away{1270, 1015, 800ms, false, true};
  spa_test::ScratchDir resting, left;
  const ClickedRun stays = PlayWithClicks(resting, 6.0, {play, rest});
  const ClickedRun gone = PlayWithClicks(left, 6.0, {play, rest, away});
  ASSERT_EQ(stays.shot.width, 540) << stays.log;
  ASSERT_EQ(gone.shot.width, 540) << gone.log;
  // The tooltip's card: near-white cream, just below and right of the pointer.
  const auto card = [](Rgb c) { return c.r >= 250 && c.g >= 244 && c.b >= 228; };
  const int shown = stays.shot.Count(150, 505, 330, 580, card);
  const int after = gone.shot.Count(150, 505, 330, 580, card);
  EXPECT_GT(shown, after + 800) << "the tooltip over the table: " << shown << " card pixels, after leaving " << after;
}
