// What a player sees in the real window (Xvfb in CI): scripted taps drive the
// real program, its screenshots are read back and checked for the spa, the
// highlight of a chosen seat, the balance after a payment and the price
// badge that lights up once the balance reaches it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

struct PlayedRun {
  Picture picture;
  nlohmann::json report;
  std::string log;
};

// Plays the first level in a 540 x 960 window for `seconds` with the taps of
// `script` (none when empty) and returns the last frame and the run report.
PlayedRun Play(double seconds, const std::string& script) {
  spa_test::ScratchDir scratch;
  std::vector<std::string> args = {"--window", "540x960", "--seed", "42", "--seconds", std::to_string(seconds),
                                   "--data-dir", (scratch.path() / "data").string(),
                                   "--screenshot", (scratch.path() / "shot.png").string(),
                                   "--report", (scratch.path() / "report.json").string()};
  if (!script.empty()) {
    std::ofstream(scratch.path() / "taps.txt") << script;
    args.push_back("--script");
    args.push_back((scratch.path() / "taps.txt").string());
  }
  spa_test::ChildProcess child(spa_test::SpaBinary(), args);
  const auto result = child.Wait(std::chrono::seconds(120));
  PlayedRun run;
  run.log = result.out + result.err;
  EXPECT_TRUE(result.exited && result.exitCode == 0) << run.log;
  run.picture = Load(scratch.path() / "shot.png");
  const std::string report = spa_test::ReadWhole(scratch.path() / "report.json");
  run.report = nlohmann::json::parse(report, nullptr, false);
  return run;
}

// Screenshots of runs of the first level, all started at once, each stopped
// after its own number of seconds, with the taps of `script`.
std::vector<Picture> PlayTogether(const std::vector<double>& seconds, const std::string& script) {
  std::vector<std::unique_ptr<spa_test::ScratchDir>> scratches;
  std::vector<std::unique_ptr<spa_test::ChildProcess>> children;
  for (double s : seconds) {
    auto& scratch = *scratches.emplace_back(std::make_unique<spa_test::ScratchDir>());
    std::ofstream(scratch.path() / "taps.txt") << script;
    children.push_back(std::make_unique<spa_test::ChildProcess>(
        spa_test::SpaBinary(),
        std::vector<std::string>{"--window", "540x960", "--seed", "42", "--seconds", std::to_string(s), "--data-dir",
                                 (scratch.path() / "data").string(), "--screenshot", (scratch.path() / "shot.png").string(),
                                 "--script", (scratch.path() / "taps.txt").string()}));
  }
  std::vector<Picture> pictures;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const auto result = children[i]->Wait(std::chrono::seconds(120));
    EXPECT_TRUE(result.exited && result.exitCode == 0) << result.out << result.err;
    pictures.push_back(Load(scratches[i]->path() / "shot.png"));
  }
  return pictures;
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

// A walking visitor's legs swing: two screenshots half a second apart show
// its legs in other places relative to its body, far more than its torso
// changes. The visitor served first (a plum outfit, with seed 42) walks out
// without its indicator from about 31.5 s, clear of the price badges until 32.5 s.
TEST(ClientView, AWalkingVisitorMovesItsLegs) {
  SKIP_WITHOUT_DISPLAY();
  const std::vector<Picture> shots = PlayTogether({31.8, 32.3}, kServe);
  ASSERT_EQ(shots.size(), 2u);
  for (const Picture& p : shots) ASSERT_EQ(p.width, kWidth);
  const auto purple = [](Rgb c) { return c.b > c.g + 25 && c.r > c.g + 15; };
  // The outfit's middle, where the two pictures are laid over each other.
  const auto centre = [&](const Picture& p) {
    long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        if (purple(p.At(x, y))) sx += x, sy += y, ++n;
    EXPECT_GT(n, 300) << "the walker's outfit is in view";
    return n > 0 ? glm::ivec2(int(sx / n), int(sy / n)) : glm::ivec2(0);
  };
  // Pixels of a part, in a window round the outfit's middle.
  const auto part = [&](const Picture& p, glm::ivec2 c, int top, int bottom, auto predicate) {
    std::vector<bool> mask;
    for (int y = c.y + top; y < c.y + bottom; ++y)
      for (int x = c.x - 30; x < c.x + 30; ++x)
        mask.push_back(x >= 0 && y >= 0 && x < p.width && y < p.height && predicate(p.At(x, y)));
    return mask;
  };
  // The share of the two masks' pixels that only one of them has.
  const auto change = [](const std::vector<bool>& a, const std::vector<bool>& b) {
    int either = 0, one = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      either += a[i] || b[i];
      one += a[i] != b[i];
    }
    return either > 0 ? double(one) / either : 0.0;
  };
  const glm::ivec2 a = centre(shots[0]);
  const glm::ivec2 b = centre(shots[1]);
  EXPECT_GT(glm::length(glm::vec2(b - a)), 30.0f) << "the visitor walked on";
  // Legs: the dark trousers and shoes below the outfit.
  const auto leg = [](Rgb c) { return c.r + c.g + c.b < 330 && c.r >= c.b; };
  const double legs = change(part(shots[0], a, 0, 50, leg), part(shots[1], b, 0, 50, leg));
  const double torso = change(part(shots[0], a, -30, 30, purple), part(shots[1], b, -30, 30, purple));
  EXPECT_GT(legs, 0.35) << "legs changed " << legs << ", torso " << torso;
  EXPECT_GT(legs, torso + 0.12) << "legs changed " << legs << ", torso " << torso;
}

}  // namespace
