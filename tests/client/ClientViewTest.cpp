// What a player sees in the real window (Xvfb in CI): scripted taps drive the
// real program, its screenshots are read back and checked for the spa, the
// highlight of a chosen seat, the balance after a payment and the price
// badge that lights up once the balance reaches it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#include "app/ChildProcess.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Rgb {
  int r, g, b;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;  // RGB rows, top first
  Rgb At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
};

Picture Load(const std::filesystem::path& file) {
  Picture p;
  int channels = 0;
  unsigned char* data = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 3);
  if (data != nullptr) {
    p.pixels.assign(data, data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
    stbi_image_free(data);
  }
  return p;
}

// A box of the picture, clipped to it.
struct Box {
  int x0, y0, x1, y1;
};

template <class Predicate>
int Count(const Picture& p, Box box, Predicate predicate) {
  int n = 0;
  for (int y = std::max(0, box.y0); y < std::min(p.height, box.y1); ++y)
    for (int x = std::max(0, box.x0); x < std::min(p.width, box.x1); ++x)
      if (predicate(p.At(x, y))) ++n;
  return n;
}

// The standard deviation of the pixels' luminance in `box`: how much a region
// shows, rather than one flat wash of colour.
double LuminanceSpread(const Picture& p, Box box) {
  double sum = 0.0, squares = 0.0;
  int n = 0;
  for (int y = std::max(0, box.y0); y < std::min(p.height, box.y1); ++y)
    for (int x = std::max(0, box.x0); x < std::min(p.width, box.x1); ++x) {
      const Rgb c = p.At(x, y);
      const double l = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
      sum += l;
      squares += l * l;
      ++n;
    }
  if (n == 0) return 0.0;
  const double mean = sum / n;
  return std::sqrt(std::max(0.0, squares / n - mean * mean));
}

// Where a world point of the first level appears in a 540 x 960 screenshot,
// worked out from the camera its level file gives (position, look-at, field
// of view, a left-handed world), independently of the game's own camera code.
glm::ivec2 ScreenOf(glm::vec3 world) {
  const std::string text = spa_test::ReadWhole(std::filesystem::path(SPA_TEST_SOURCE_DIR) / "content/levels/01-morning-dew.json");
  const nlohmann::json camera = nlohmann::json::parse(text).at("camera");
  const auto vec = [&](const char* key) {
    const auto& v = camera.at(key);
    return glm::vec3(v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>());
  };
  const glm::mat4 view = glm::lookAtLH(vec("position"), vec("lookAt"), glm::vec3(0, 1, 0));
  const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(camera.at("fieldOfView").get<float>()),
                                                     float(kWidth) / kHeight, 0.3f, 1000.0f);
  const glm::vec4 clip = projection * view * glm::vec4(world, 1.0f);
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {int(std::lround((ndc.x * 0.5f + 0.5f) * kWidth)), int(std::lround((0.5f - ndc.y * 0.5f) * kHeight))};
}

// Without a window manager each new window takes the focus, and a game
// whose window lost it rests; windows of side-by-side runs keep playing.
const char* kRunInBackground = "--run-in-background";

struct PlayedRun {
  Picture picture;
  nlohmann::json report;
  std::string log;
};

// The game opens in the lobby; a player clicks Play once the splash has gone.
// The splash has gone about 1.05 s after the first frame and its blocker
// 0.1 s later; the HUD has faded in a quarter of a second after the press.
const char* kPressPlay = "1.3 tap @Play\n";

// Runs the first level in a 540 x 960 window (or headless, without a
// picture) for `seconds` with the taps of `script` (none when empty), from a
// save written by the save tool with `saveFields` (a fresh one when empty),
// and returns the last frame and the run report. `pressF1` presses the key
// in the window once it is up; `debug` opens the debug console from the
// start; `extra` are further flags.
PlayedRun RunGame(double seconds, const std::string& script, const std::vector<std::string>& saveFields = {},
                  bool headless = false, bool pressF1 = false, bool debug = false,
                  const std::vector<std::string>& extra = {}) {
  spa_test::ScratchDir scratch;
  if (!saveFields.empty()) {
    std::filesystem::create_directories(scratch.path() / "data" / "Data");
    std::vector<std::string> write = {"write", (scratch.path() / "data" / "Data" / "PlayerData.dat").string()};
    write.insert(write.end(), saveFields.begin(), saveFields.end());
    spa_test::ChildProcess tool(spa_test::SpaBinary().parent_path() / "spa-save", write);
    const auto written = tool.Wait(std::chrono::seconds(30));
    EXPECT_TRUE(written.exited && written.exitCode == 0) << written.out << written.err;
  }
  std::vector<std::string> args = {"--seed", "42", "--seconds", std::to_string(seconds), kRunInBackground,
                                   "--data-dir", (scratch.path() / "data").string(),
                                   "--report", (scratch.path() / "report.json").string()};
  if (headless) {
    args.push_back("--headless");
  } else {
    args.insert(args.end(), {"--window", "540x960", "--screenshot", (scratch.path() / "shot.png").string()});
  }
  if (debug) args.push_back("--debug");
  args.insert(args.end(), extra.begin(), extra.end());
  if (!script.empty()) {
    std::ofstream(scratch.path() / "taps.txt") << kPressPlay << script;
    args.push_back("--script");
    args.push_back((scratch.path() / "taps.txt").string());
  }
  spa_test::ChildProcess child(spa_test::SpaBinary(), args);
  std::optional<spa_test::ChildProcess> keys;
  if (pressF1) {
    // Xvfb runs no window manager, and SDL gives each new window the focus
    // itself, so a window another test opens after this one would get the
    // key: this run's window is raised and focused and the pointer put on it
    // first. The game shows its window, and names it, only once it is the
    // one it keeps. The search walks every window on the display, and
    // xdotool dies of BadWindow when another test's window closes under it,
    // so only the search is tried again: a second F1 would close the console.
    const std::string pid = std::to_string(child.pid());
    keys.emplace("/bin/sh",
                 std::vector<std::string>{
                     "-c", "for i in $(seq 20); do "
                           "w=$(/usr/bin/xdotool search --sync --onlyvisible --all --pid " + pid +
                               " --name 'Spa Days' | head -n 1); "
                           "[ -n \"$w\" ] && break; sleep 0.25; done; "
                           "[ -n \"$w\" ] || exit 1; sleep 0.5; "
                           "/usr/bin/xdotool windowraise \"$w\" windowfocus \"$w\" mousemove --window \"$w\" 270 700 "
                           "sleep 0.2 key F1"});
  }
  const auto result = child.Wait(std::chrono::seconds(120));
  if (keys) {
    const auto pressed = keys->Wait(std::chrono::seconds(30));
    EXPECT_TRUE(pressed.exited && pressed.exitCode == 0) << "xdotool: " << pressed.err;
  }
  PlayedRun run;
  run.log = result.out + result.err;
  EXPECT_TRUE(result.exited && result.exitCode == 0) << run.log;
  if (!headless) run.picture = Load(scratch.path() / "shot.png");
  const std::string report = spa_test::ReadWhole(scratch.path() / "report.json");
  run.report = nlohmann::json::parse(report, nullptr, false);
  return run;
}

// The same after pressing Play in the lobby.
PlayedRun Play(double seconds, const std::string& script, const std::vector<std::string>& saveFields = {},
               bool headless = false) {
  return RunGame(seconds, kPressPlay + script, saveFields, headless);
}

// Screenshots of runs of the first level, all started at once, each stopped
// after its own number of seconds, with Play pressed and the taps of `script`.
std::vector<Picture> PlayTogether(const std::vector<double>& seconds, const std::string& script) {
  std::vector<std::unique_ptr<spa_test::ScratchDir>> scratches;
  std::vector<std::unique_ptr<spa_test::ChildProcess>> children;
  for (double s : seconds) {
    auto& scratch = *scratches.emplace_back(std::make_unique<spa_test::ScratchDir>());
    std::ofstream(scratch.path() / "taps.txt") << kPressPlay << script;
    children.push_back(std::make_unique<spa_test::ChildProcess>(
        spa_test::SpaBinary(),
        std::vector<std::string>{"--window", "540x960", kRunInBackground, "--seed", "42", "--seconds",
                                 std::to_string(s), "--data-dir", (scratch.path() / "data").string(), "--screenshot",
                                 (scratch.path() / "shot.png").string(), "--script",
                                 (scratch.path() / "taps.txt").string()}));
  }
  std::vector<Picture> pictures;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const auto result = children[i]->Wait(std::chrono::seconds(120));
    EXPECT_TRUE(result.exited && result.exitCode == 0) << result.out << result.err;
    pictures.push_back(Load(scratches[i]->path() / "shot.png"));
  }
  return pictures;
}

// The same with the debug console open, whose level buttons can be clicked.
PlayedRun PlayDebug(double seconds, const std::string& script) {
  return RunGame(seconds, kPressPlay + script, {}, false, false, true);
}

// The first visitor has sat down on Seat 1 by about 8 s.
const char* kSelectSeat = "9.0 tap @Seat 1\n";
const char* kServe = "9.0 tap @Seat 1\n9.5 tap @Table 1\n";

#define SKIP_WITHOUT_DISPLAY()                                                                           \
  if (std::getenv("DISPLAY") == nullptr)                                                                 \
    GTEST_SKIP() << "DISPLAY is unset: no X server to open the window on (./test.sh starts Xvfb)";      \
  ASSERT_FALSE(spa_test::SpaBinary().empty()) << "SPA_BIN_DIR is not set; run the tests through ctest"

TEST(ClientView, TheSpaIsDrawnWithItsFloorAndManyColours) {
  SKIP_WITHOUT_DISPLAY();
  const PlayedRun run = Play(9.6, "");
  const Picture& p = run.picture;
  ASSERT_EQ(p.width, kWidth) << run.log;
  ASSERT_EQ(p.height, kHeight);
  std::set<int> colours;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const Rgb c = p.At(x, y);
      colours.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
    }
  EXPECT_GT(colours.size(), 300u) << "a blank or flat frame";
  // The floor's authored colour (236, 222, 200), lit, covers a good part of the view.
  const int floor = Count(p, {0, 0, kWidth, kHeight}, [](Rgb c) {
    return std::abs(c.r - 236) < 24 && std::abs(c.g - 222) < 24 && std::abs(c.b - 200) < 24;
  });
  EXPECT_GT(floor, kWidth * kHeight / 6) << "floor-coloured pixels: " << floor;
  // The walls stand darker than the floor between it and the background.
  const Rgb wall = p.At(kWidth / 2, ScreenOf({0, 2.0f, 6.5f}).y);
  EXPECT_LT(wall.r + wall.g + wall.b, 236 + 222 + 200 - 60) << wall.r << "," << wall.g << "," << wall.b;
  // The first layout's walls are mint: green above red and blue under the
  // warm light (its old khaki read about 159, 147, 123).
  EXPECT_GT(wall.g, wall.r + 10) << "mint wall " << wall.r << "," << wall.g << "," << wall.b;
  EXPECT_GT(wall.g, wall.b + 10) << "mint wall " << wall.r << "," << wall.g << "," << wall.b;
}

TEST(ClientView, TappingTheSeatedVisitorHighlightsItsSeat) {
  SKIP_WITHOUT_DISPLAY();
  const PlayedRun plain = Play(9.6, "");
  const PlayedRun chosen = Play(9.6, kSelectSeat);
  ASSERT_EQ(plain.picture.width, kWidth) << plain.log;
  ASSERT_EQ(chosen.picture.width, kWidth) << chosen.log;
  const glm::ivec2 seat = ScreenOf({-3.0f, 0.3f, -3.0f});
  const Box around{seat.x - 45, seat.y - 40, seat.x + 45, seat.y + 40};
  // Pixels that turned brighter and yellower with the tap, and the reverse;
  // the seat's and the visitor's own looks are the same in both runs.
  int warmer = 0;
  int cooler = 0;
  for (int y = around.y0; y < around.y1; ++y)
    for (int x = around.x0; x < around.x1; ++x) {
      const Rgb a = plain.picture.At(x, y);
      const Rgb b = chosen.picture.At(x, y);
      const int brighter = (b.r + b.g + b.b) - (a.r + a.g + a.b);
      const int yellower = ((b.r + b.g) / 2 - b.b) - ((a.r + a.g) / 2 - a.b);
      if (brighter > 30 && yellower > 10) ++warmer;
      if (brighter < -30 && yellower < -10) ++cooler;
    }
  EXPECT_GT(warmer, 150) << "around Seat 1 at " << seat.x << "," << seat.y;
  EXPECT_GT(warmer, 3 * cooler) << warmer << " pixels warmer, " << cooler << " cooler";
}

TEST(ClientView, ServingAVisitorRaisesTheBalanceAndLightsTheBadgeItAffords) {
  SKIP_WITHOUT_DISPLAY();
  const PlayedRun before = Play(9.6, "");
  const PlayedRun served = Play(17.0, kServe);
  ASSERT_EQ(before.picture.width, kWidth) << before.log;
  ASSERT_EQ(served.picture.width, kWidth) << served.log;
  ASSERT_TRUE(served.report.is_object()) << served.log;
  EXPECT_EQ(served.report["visitorsServed"].get<int>(), 1);
  const auto balance = served.report["finalBalance"].get<std::int64_t>();
  EXPECT_GE(balance, 40) << "the first level's Seat 2 costs 40";

  // The balance label (top centre, right of its coin): "0" before, two digits after.
  const Box label{205, 20, 385, 75};
  const auto ink = [](Rgb c) { return c.r + c.g + c.b < 250; };
  const int inkBefore = Count(before.picture, label, ink);
  const int inkAfter = Count(served.picture, label, ink);
  EXPECT_GT(inkAfter, inkBefore * 3 / 2) << "dark label pixels " << inkBefore << " -> " << inkAfter;

  // Seat 2's price badge turns from grey to green once the balance reaches 40.
  const glm::ivec2 badge = ScreenOf({-1.0f, 1.4f, -3.0f});
  const Box pill{badge.x - 50, badge.y - 25, badge.x + 50, badge.y + 25};
  const auto green = [](Rgb c) { return c.g > c.r + 40 && c.g > c.b + 30; };
  const int greenBefore = Count(before.picture, pill, green);
  const int greenAfter = Count(served.picture, pill, green);
  EXPECT_LT(greenBefore, 50) << "the badge is grey while 40 is out of reach";
  EXPECT_GT(greenAfter, 1500) << "green pixels at the badge (" << badge.x << "," << badge.y << "): " << greenAfter;
}

TEST(ClientView, TheGameOpensInTheLobbyAndPlayBringsTheHud) {
  SKIP_WITHOUT_DISPLAY();
  const PlayedRun lobby = RunGame(1.8, "");
  const PlayedRun played = Play(4.0, "");
  ASSERT_EQ(lobby.picture.width, kWidth) << lobby.log;
  ASSERT_EQ(played.picture.width, kWidth) << played.log;
  // The green Play button in the middle of the lobby card.
  const Box playButton{150, 525, 390, 600};
  const auto green = [](Rgb c) { return c.g > c.r + 60 && c.g > c.b + 30; };
  EXPECT_GT(Count(lobby.picture, playButton, green), 8000) << "the Play button at start";
  EXPECT_LT(Count(played.picture, playButton, green), 300) << "the lobby has gone";
  // The lobby's title: dark brown letters across the card's top.
  const Box title{120, 250, 420, 310};
  const auto brown = [](Rgb c) { return c.r < 150 && c.r > c.b + 30 && c.g < 110; };
  EXPECT_GT(Count(lobby.picture, title, brown), 1500);
  EXPECT_LT(Count(played.picture, title, brown), 100);
  // Below the card the spa shows through the lobby's veil: its tiles, seats
  // and visitors still make contrast (a near-opaque cream veil left a
  // luminance spread of about 4 there).
  EXPECT_GT(LuminanceSpread(lobby.picture, Box{0, 760, 540, 960}), 9.0) << "the spa behind the lobby is washed out";
  // The HUD's level progress: "1" and "2" in dark ink at the ends of its bar.
  const auto ink = [](Rgb c) { return c.r + c.g + c.b < 250; };
  for (const Box number : {Box{120, 95, 160, 125}, Box{380, 95, 420, 125}}) {
    EXPECT_GT(Count(played.picture, number, ink), 40) << "a level number at " << number.x0;
    EXPECT_LT(Count(lobby.picture, number, ink), 10) << "no HUD over the lobby at " << number.x0;
  }
}

// Gold coin pixels: a strong yellow, unlike the warm floor and walls.
bool Gold(Rgb c) { return c.r > 190 && c.g > 120 && c.g < 225 && c.b < 110 && c.r - c.b > 110; }

TEST(ClientView, APaymentsCoinsFlyBetweenTheVisitorAndTheCounter) {
  SKIP_WITHOUT_DISPLAY();
  // When the served visitor pays: first from a headless run of the same seed
  // and taps, then from the window run itself. A window's frames follow the
  // clock, so on a busy machine its visitor may pay a little later; the shot
  // is then taken again at the time that run reported.
  const PlayedRun timing = Play(17.0, kServe, {}, true);
  ASSERT_TRUE(timing.report.is_object()) << timing.log;
  ASSERT_EQ(timing.report["payments"].size(), 1u) << timing.log;
  double paid = timing.report["payments"][0]["time"].get<double>();
  constexpr double kIntoTheFlight = 0.35;  // four batches out, the first about to land
  PlayedRun flying;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const double shot = paid + kIntoTheFlight;
    flying = Play(shot, kServe);
    ASSERT_TRUE(flying.report.is_object()) << flying.log;
    if (flying.report["payments"].size() == 1) {
      paid = flying.report["payments"][0]["time"].get<double>();
      if (std::abs(shot - paid - kIntoTheFlight) < 0.1) break;
    } else {
      paid += 0.3;  // not paid yet by the shot: later
    }
  }
  const PlayedRun before = Play(2.0, "");  // the same view, nobody there yet
  ASSERT_EQ(before.picture.width, kWidth) << before.log;
  ASSERT_EQ(flying.picture.width, kWidth) << flying.log;

  // Between the visitor on Table 1 and the counter's coin (top centre, left
  // of the number), widened by the coins' start offsets; the counter's own
  // coin stays outside.
  const glm::ivec2 visitor = ScreenOf({-1.8f, 0.8f, 0.6f});
  const glm::ivec2 counter{185, 47};
  const Box corridor{std::min(visitor.x, counter.x) - 60, counter.y + 35, std::max(visitor.x, counter.x) + 60,
                     visitor.y + 60};
  const int goldBefore = Count(before.picture, corridor, Gold);
  const int goldFlying = Count(flying.picture, corridor, Gold);
  EXPECT_LT(goldBefore, 300) << "no coins before anyone pays";
  EXPECT_GT(goldFlying, goldBefore + 2000) << "gold pixels " << goldBefore << " -> " << goldFlying;
  // Coins on the way, not only at the start: gold in the upper half of the corridor too.
  const Box upper{corridor.x0, corridor.y0, corridor.x1, (corridor.y0 + corridor.y1) / 2};
  EXPECT_GT(Count(flying.picture, upper, Gold), Count(before.picture, upper, Gold) + 300);
}

TEST(ClientView, TheFinishButtonIsDrawnReadableAndAPressOnItFinishesTheLevel) {
  SKIP_WITHOUT_DISPLAY();
  // Every place of the first level bought and more than its 600 coins.
  const std::vector<std::string> ready = {"SoftCurrency=1000", "UnlockedSeatsIndex=4", "UnlockedTablesIndex=4"};
  const PlayedRun shut = Play(2.0, "");
  const PlayedRun open = Play(2.0, "", ready);
  const PlayedRun pressed = Play(2.5, "1.8 tap @Finish\n", ready);
  ASSERT_EQ(shut.picture.width, kWidth) << shut.log;
  ASSERT_EQ(open.picture.width, kWidth) << open.log;
  ASSERT_EQ(pressed.picture.width, kWidth) << pressed.log;

  // The button, bottom centre: 440 x 160 reference pixels, 70 above the edge.
  const Box button{160, 960 - 35 - 80, 380, 960 - 35};
  const auto green = [](Rgb c) { return c.g > c.r + 40 && c.g > c.b + 30; };
  const auto grey = [](Rgb c) { return std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 12 && c.r > 120 && c.r < 190; };
  const auto white = [](Rgb c) { return c.r > 235 && c.g > 235 && c.b > 235; };
  const int area = (button.x1 - button.x0) * (button.y1 - button.y0);
  EXPECT_GT(Count(shut.picture, button, grey), area / 3) << "shut: a grey button";
  EXPECT_GT(Count(open.picture, button, green), area / 3) << "pressable: a green button";
  EXPECT_GT(Count(open.picture, button, white), 800) << "its word and price in white";
  EXPECT_LT(Count(open.picture, button, white), area / 3);

  ASSERT_TRUE(pressed.report.is_object()) << pressed.log;
  EXPECT_EQ(pressed.report["levelsFinished"].get<int>(), 1);
  EXPECT_EQ(pressed.report["finalBalance"].get<std::int64_t>(), 400);
  // The fader hushes the spa during the next-level sequence (measured where
  // neither the banner nor the coin burst is), and the level-complete
  // banner and the coins from the button show over it.
  const auto brightness = [](const Picture& p, Box box) {
    long sum = 0;
    long n = 0;
    for (int y = box.y0; y < box.y1; ++y)
      for (int x = box.x0; x < box.x1; ++x) {
        const Rgb c = p.At(x, y);
        sum += c.r + c.g + c.b;
        n += 3;
      }
    return static_cast<double>(sum) / static_cast<double>(n);
  };
  const Box spa{0, 450, 540, 590};
  EXPECT_LT(brightness(pressed.picture, spa), brightness(open.picture, spa) * 0.6) << "the spa behind is hushed";
  const auto card = [](Rgb c) { return c.r > 240 && c.g > 228 && c.b > 200; };
  EXPECT_GT(Count(pressed.picture, Box{60, 300, 480, 420}, card), 20000) << "the level-complete banner";
  EXPECT_GT(Count(pressed.picture, Box{0, 600, 540, 860}, Gold), Count(open.picture, Box{0, 600, 540, 860}, Gold) + 400)
      << "coins burst from the button";
}

// The tutorial's hand has a deep violet outline.
bool HandInk(Rgb c) { return std::abs(c.r - 92) < 30 && std::abs(c.g - 51) < 30 && std::abs(c.b - 140) < 30; }
// The idle hint's hand, a teal one.
bool HintInk(Rgb c) { return std::abs(c.r - 33) < 25 && std::abs(c.g - 120) < 25 && std::abs(c.b - 115) < 25; }

TEST(ClientView, AFreshPlayerSeesTheTutorialHandAtTheSeatedVisitorAndAFinishedOneDoesNot) {
  SKIP_WITHOUT_DISPLAY();
  const PlayedRun fresh = RunGame(9.6, kPressPlay);
  const PlayedRun done = RunGame(9.6, kPressPlay, {"TutorialIsDone=1", "TutorialStep=3"});
  ASSERT_EQ(fresh.picture.width, kWidth) << fresh.log;
  ASSERT_EQ(done.picture.width, kWidth) << done.log;
  // The fingertip touches Seat 1 from below; the hand hangs under it.
  const glm::ivec2 seat = ScreenOf({-3.0f, 0.0f, -3.0f});
  const Box hand{seat.x - 60, seat.y - 20, seat.x + 90, seat.y + 160};
  const int inkFresh = Count(fresh.picture, hand, HandInk);
  EXPECT_GT(inkFresh, 400) << "violet hand outline pixels under Seat 1 (" << seat.x << "," << seat.y << ")";
  // Plum outfits and props share the outline's hue, so the finished player's
  // picture is read where the hand would hang, against the fresh one.
  const int inkDone = Count(done.picture, hand, HandInk);
  EXPECT_LT(inkDone, inkFresh / 4) << "no hand once the tutorial is done: " << inkDone << " against " << inkFresh;
  // Idle since Play, the finished player is shown the hint's own hand at the
  // seated visitor instead, and the fresh one (whose tutorial guides) is not.
  EXPECT_GT(Count(done.picture, hand, HintInk), 300) << "the idle hint under Seat 1";
  EXPECT_LT(Count(fresh.picture, hand, HintInk), 50);
}

TEST(ClientView, F1OpensTheDebugConsoleWithItsActions) {
  SKIP_WITHOUT_DISPLAY();
  if (!std::filesystem::exists("/usr/bin/xdotool")) GTEST_SKIP() << "xdotool is not installed";
  const PlayedRun closed = RunGame(4.0, kPressPlay);
  const PlayedRun open = RunGame(4.0, kPressPlay, {}, false, true);
  ASSERT_EQ(closed.picture.width, kWidth) << closed.log;
  ASSERT_EQ(open.picture.width, kWidth) << open.log;
  // The console's violet title bar at the top left, and its rows of blue
  // action buttons below it.
  const Box title{12, 12, 290, 34};
  const auto titleBar = [](Rgb c) { return std::abs(c.r - 60) < 20 && std::abs(c.g - 40) < 20 && std::abs(c.b - 110) < 25; };
  const auto button = [](Rgb c) { return c.b > c.r + 50 && c.b > 90; };
  EXPECT_GT(Count(open.picture, title, titleBar), 3000) << open.log;
  EXPECT_LT(Count(closed.picture, title, titleBar), 100);
  const Box actions{12, 40, 300, 420};
  EXPECT_GT(Count(open.picture, actions, button), 20000);
  EXPECT_LT(Count(closed.picture, actions, button), 500);
}

// A walking visitor's legs swing: two screenshots half a second apart show
// its legs in other places relative to its body, far more than its torso
// changes. The visitor served first (a plum outfit, with seed 42) walks out
// without its indicator from about 32.8 s (Play is pressed at 1.3 s), clear of the price badges until 33.8 s.
// The served visitor walks from the massage table towards the exit, alone
// between the table and the seat's price badge, from about 32.2 s to 32.6 s.
// One walk cycle takes 0.62 s at the level's walking speed, and the feet come
// together and apart twice in it, so six shots in those 0.4 s see the legs
// both apart and passing each other. Frozen legs keep one outline throughout.
TEST(ClientView, AWalkingVisitorMovesItsLegs) {
  SKIP_WITHOUT_DISPLAY();
  // The visitor served first pays at about 12.7 s and, treated, gets up at
  // about 31 s, steps onto the table's standing point and walks out from
  // there: these shots catch it on the way.
  const std::vector<double> times = {32.2, 32.28, 32.36, 32.44, 32.52, 32.6};
  const std::vector<Picture> shots = PlayTogether(times, kServe);
  ASSERT_EQ(shots.size(), times.size());
  for (const Picture& p : shots) ASSERT_EQ(p.width, kWidth);
  // The plum outfit; the tutorial hand's violet outline is bluer than it is red.
  const auto outfit = [](Rgb c) {
    return c.r > c.g + 15 && c.b > c.g + 15 && std::abs(c.r - c.b) < 40 && c.r + c.g + c.b < 500;
  };
  // Brown trousers and shoes: grey badges and the floor's light tiles are not.
  const auto leg = [](Rgb c) { return c.r + c.g + c.b < 360 && c.r > c.b + 12; };
  struct Walker {
    glm::ivec2 centre{0};
    double shape = 0.0;  // narrow over long of the legs' outline
  };
  const auto find = [&](const Picture& p) {
    Walker w;
    // Start from the whole picture's outfit pixels and settle on the densest
    // patch, so stray tinted pixels elsewhere do not pull the centre away.
    long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        if (outfit(p.At(x, y))) sx += x, sy += y, ++n;
    EXPECT_GT(n, 300) << "the walker's outfit is in view";
    if (n == 0) return w;
    glm::ivec2 c(int(sx / n), int(sy / n));
    Box body{0, 0, 0, 0};
    for (int round = 0; round < 3; ++round) {
      long ax = 0, ay = 0, k = 0;
      body = {kWidth, kHeight, -1, -1};
      for (int y = std::max(0, c.y - 40); y < std::min(p.height, c.y + 40); ++y)
        for (int x = std::max(0, c.x - 40); x < std::min(p.width, c.x + 40); ++x)
          if (outfit(p.At(x, y))) {
            ax += x, ay += y, ++k;
            body = {std::min(body.x0, x), std::min(body.y0, y), std::max(body.x1, x), std::max(body.y1, y)};
          }
      if (k == 0) return w;
      c = {int(ax / k), int(ay / k)};
    }
    w.centre = c;
    // The legs hang below the outfit, in a box scaled by its height; the
    // spread of their pixels along and across their main axis gives their
    // outline's shape, whichever way the walker faces.
    const int height = body.y1 - body.y0 + 1;
    std::vector<glm::dvec2> pixels;
    for (int y = std::max(0, body.y1 - 2); y < std::min(p.height, body.y1 + height * 3 / 2); ++y)
      for (int x = std::max(0, c.x - height * 5 / 4); x < std::min(p.width, c.x + height * 5 / 4); ++x)
        if (leg(p.At(x, y)) && !outfit(p.At(x, y))) pixels.emplace_back(x, y);
    EXPECT_GT(pixels.size(), 200u) << "the walker's legs are in view below the outfit";
    if (pixels.size() < 2) return w;
    glm::dvec2 mean(0.0);
    for (const glm::dvec2& q : pixels) mean += q;
    mean /= double(pixels.size());
    double xx = 0, yy = 0, xy = 0;
    for (const glm::dvec2& q : pixels) {
      const glm::dvec2 d = q - mean;
      xx += d.x * d.x, yy += d.y * d.y, xy += d.x * d.y;
    }
    const double half = (xx + yy) / 2, root = std::sqrt(std::max(0.0, half * half - (xx * yy - xy * xy)));
    w.shape = half + root > 0 ? std::sqrt((half - root) / (half + root)) : 0.0;
    return w;
  };
  std::vector<Walker> walkers;
  std::string seen;
  for (const Picture& p : shots) {
    walkers.push_back(find(p));
    seen += " " + std::to_string(walkers.back().shape).substr(0, 4);
  }
  EXPECT_GT(glm::length(glm::vec2(walkers.back().centre - walkers.front().centre)), 20.0f) << "the visitor walked on";
  const auto [narrowest, widest] = std::minmax_element(walkers.begin(), walkers.end(),
                                                       [](const Walker& a, const Walker& b) { return a.shape < b.shape; });
  // Feet apart draw a long thin outline, feet passing a compact one.
  EXPECT_GT(widest->shape - narrowest->shape, 0.2) << "legs' outline shapes:" << seen;
}

// On the software rasterizer the spa's still things are drawn once into a
// cached layer and only what moves is drawn over it each frame, and widgets
// that keep their look are shown from an atlas. A recorded
// run steps the game by fixed frames, so two runs of one script reach the
// same frame in the same state: the cached picture must be the one a full
// redraw of every frame makes, after a purchase too (a layer not drawn
// again for the new seat, or a moving thing lost under the layer, would
// differ there) and with a chosen seat lit up over its cached self (its
// shadow drawn a second time would darken the floor round it), and the
// purchase must show.
TEST(ClientView, TheCachedLayersDrawWhatAFullRedrawDrawsAndShowAPurchase) {
  SKIP_WITHOUT_DISPLAY();
  const std::vector<std::string> save = {"SoftCurrency=100", "TutorialIsDone=1", "TutorialStep=3"};
  const auto run = [&](const std::string& script, bool full) {
    spa_test::ScratchDir replay;
    std::vector<std::string> extra = {"--record", (replay.path() / "run.replay").string(), "--frame-stats"};
    if (full) extra.push_back("--full-redraw");
    return RunGame(9.6, script, save, false, false, false, extra);
  };
  const std::string buy = std::string(kPressPlay) + "2.0 tap @Seat Unlock\n" + kSelectSeat;
  auto cachedRun = std::async(std::launch::async, run, buy, false);
  auto fullRun = std::async(std::launch::async, run, buy, true);
  const PlayedRun unbought = run(kPressPlay, false);
  const PlayedRun cached = cachedRun.get();
  const PlayedRun full = fullRun.get();
  for (const PlayedRun* r : {&cached, &full, &unbought}) ASSERT_EQ(r->picture.width, kWidth) << r->log;
  ASSERT_TRUE(cached.report.is_object()) << cached.log;
  EXPECT_EQ(cached.report["placesBought"].get<int>(), 1) << cached.log;
  // The layer was drawn for the spa and again once the new seat settled;
  // the full redraw never draws one.
  EXPECT_NE(cached.log.find("scene still layer redraws 2"), std::string::npos) << cached.log;
  EXPECT_NE(full.log.find("scene still layer redraws 0"), std::string::npos) << full.log;
  const auto cachedWidgets = [](const std::string& log) {
    const std::size_t at = log.find("ui widgets from the cache ");
    return at == std::string::npos ? -1 : std::atoi(log.c_str() + at + 26);
  };
  EXPECT_GE(cachedWidgets(cached.log), 5) << "the HUD's panels, labels and badges" << cached.log;
  EXPECT_EQ(cachedWidgets(full.log), 0) << full.log;

  const auto differing = [](const Picture& a, const Picture& b, Box box, int threshold) {
    int n = 0;
    for (int y = std::max(0, box.y0); y < std::min(a.height, box.y1); ++y)
      for (int x = std::max(0, box.x0); x < std::min(a.width, box.x1); ++x) {
        const Rgb p = a.At(x, y), q = b.At(x, y);
        if (std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > threshold) ++n;
      }
    return n;
  };
  double sum = 0.0;
  for (std::size_t i = 0; i < cached.picture.pixels.size(); ++i)
    sum += std::abs(int(cached.picture.pixels[i]) - int(full.picture.pixels[i]));
  EXPECT_LT(sum / double(cached.picture.pixels.size()), 0.5) << "mean difference from the full redraw";
  const Box whole{0, 0, kWidth, kHeight};
  EXPECT_LT(differing(cached.picture, full.picture, whole, 24), kWidth * kHeight / 500);
  // Seat 2, bought: its model stands where the ghost was, in both pictures alike.
  const glm::ivec2 seat = ScreenOf({-1.0f, 0.4f, -3.0f});
  const Box around{seat.x - 40, seat.y - 40, seat.x + 40, seat.y + 40};
  EXPECT_GT(differing(cached.picture, unbought.picture, around, 40), 800) << "the bought seat at " << seat.x << "," << seat.y;
  EXPECT_LT(differing(cached.picture, full.picture, around, 24), 40);
  // Seat 1, chosen: lit up, with its shadow once.
  const glm::ivec2 chosen = ScreenOf({-3.0f, 0.3f, -3.0f});
  const Box lit{chosen.x - 50, chosen.y - 45, chosen.x + 50, chosen.y + 45};
  EXPECT_GT(differing(cached.picture, unbought.picture, lit, 40), 150) << "the chosen seat's highlight";
  EXPECT_LT(differing(cached.picture, full.picture, lit, 24), 40);
}

// The win and fail screens, each reached by clicks: Play, then the level
// debug buttons (shown with the debug console, which covers the top left),
// then the screen's own button.
TEST(ClientView, TheWinAndFailScreensShowWhenReachedByClicksAndLeadOn) {
  SKIP_WITHOUT_DISPLAY();
  std::string twentySteps;  // twenty presses of +5% complete the level
  for (int i = 0; i < 20; ++i) twentySteps += std::to_string(1.6 + 0.05 * i) + " tap @Level Progress Button\n";
  const PlayedRun won = PlayDebug(3.2, twentySteps);
  const PlayedRun failed = PlayDebug(2.4, "1.6 tap @Fail Level Button\n");
  const PlayedRun retried = PlayDebug(3.4, "1.6 tap @Fail Level Button\n2.6 tap @Retry\n");
  for (const PlayedRun* run : {&won, &failed, &retried}) ASSERT_EQ(run->picture.width, kWidth) << run->log;

  const Box continueButton{150, 525, 390, 590};
  const Box retryButton{150, 460, 390, 525};
  const auto green = [](Rgb c) { return c.g > c.r + 60 && c.g > c.b + 30; };
  const auto coral = [](Rgb c) { return c.r > c.g + 60 && c.r > c.b + 70 && c.r > 180; };
  const auto ink = [](Rgb c) { return c.r + c.g + c.b < 250; };
  // Win: the green Continue button and the headline's end ("...pleted!").
  EXPECT_GT(Count(won.picture, continueButton, green), 8000) << "Continue on the win screen";
  EXPECT_GT(Count(won.picture, Box{300, 285, 450, 325}, ink), 600) << "the win headline";
  EXPECT_LT(Count(won.picture, retryButton, coral), 300);
  // Fail: the coral Retry button, no Continue.
  EXPECT_GT(Count(failed.picture, retryButton, coral), 8000) << "Retry on the fail screen";
  EXPECT_LT(Count(failed.picture, continueButton, green), 300);
  // Retry: the screen has gone and the HUD shows the level again ("2" as the next level).
  EXPECT_LT(Count(retried.picture, retryButton, coral), 300) << "the fail screen has gone";
  EXPECT_GT(Count(retried.picture, Box{380, 95, 420, 125}, ink), 40) << "the HUD's next level number";
  EXPECT_LT(Count(failed.picture, Box{380, 95, 420, 125}, ink), 10) << "no HUD while the fail screen shows";
}

}  // namespace
