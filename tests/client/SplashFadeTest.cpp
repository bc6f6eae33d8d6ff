// The start-up card fading into the lobby, frame by frame in the real window
// (--screenshots writes every drawn frame): the game's title and the lobby's
// title never show at once, so no frame reads as the name drawn twice or as
// two titles ghosting over each other.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <stb_image.h>

#include "app/ChildProcess.h"

namespace {

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

Frame Load(const std::filesystem::path& file) {
  Frame f;
  int channels = 0;
  unsigned char* data = stbi_load(file.string().c_str(), &f.width, &f.height, &channels, 3);
  if (data != nullptr) {
    f.rgb.assign(data, data + static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height) * 3);
    stbi_image_free(data);
  }
  return f;
}

struct Band {
  int x0, y0, x1, y1;
};

// Whether a pixel is title ink: a warm brown clearly darker than the cream
// cards both titles stand on, at full strength or faded (a half-faded brown
// still counts; the card's gradient, its green drop and the lobby's green
// button do not).
bool IsInk(const Frame& f, int x, int y) {
  const unsigned char* p =
      &f.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(f.width) + static_cast<std::size_t>(x)) * 3];
  const int luminance = (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000;
  return luminance < 195 && p[0] > p[2] + 25 && p[0] > p[1];
}

// The pixels of `band` where `glyphs` has ink and `other` has none: one
// title's letters, and nothing the other screen draws there.
std::vector<int> Letters(const Frame& glyphs, const Frame& other, Band band) {
  std::vector<int> at;
  for (int y = band.y0; y < band.y1; ++y)
    for (int x = band.x0; x < band.x1; ++x)
      if (IsInk(glyphs, x, y) && !IsInk(other, x, y)) at.push_back(y * glyphs.width + x);
  return at;
}

// How many of those letters' pixels frame `f` shows as ink.
int Shown(const Frame& f, const std::vector<int>& letters) {
  return static_cast<int>(
      std::count_if(letters.begin(), letters.end(), [&](int i) { return IsInk(f, i % f.width, i / f.width); }));
}

int Grey(const Frame& f, int x, int y) {
  const unsigned char* p =
      &f.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(f.width) + static_cast<std::size_t>(x)) * 3];
  return (p[0] + p[1] + p[2]) / 3;
}

}  // namespace

TEST(SplashFade, TheGamesTitleAndTheLobbysTitleNeverShowAtOnce) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "DISPLAY is unset: no X server to open the window on";
  ASSERT_FALSE(spa_test::SpaBinary().empty()) << "SPA_BIN_DIR is not set; run the tests through ctest";
  spa_test::ScratchDir scratch;
  const std::filesystem::path frames = scratch.path() / "frames";
  // The card holds 0.45 s and fades for 0.6 s after the first frame. A
  // recording run steps 1/60 s a frame whatever the machine's load, so the
  // fade is drawn over the same frames every time.
  spa_test::ChildProcess child(spa_test::SpaBinary(),
                               {"--window", "540x960", "--run-in-background", "--seed", "42", "--seconds", "1.6",
                                "--data-dir", (scratch.path() / "data").string(), "--screenshots", frames.string(),
                                "--record", (scratch.path() / "run.replay").string()});
  const auto result = child.Wait(std::chrono::seconds(120));
  ASSERT_TRUE(result.exited && result.exitCode == 0) << result.out << result.err;

  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(frames)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 10u);

  // In a 540 x 960 window: the card's title is centred 45 % down, the
  // lobby's title 200 px above the middle.
  const Band cardTitle{80, 395, 460, 470};
  const Band lobbyTitle{80, 250, 460, 310};
  const Frame first = Load(files.front());
  const Frame last = Load(files.back());
  ASSERT_EQ(first.width, 540);
  const std::vector<int> cardLetters = Letters(first, last, cardTitle);
  const std::vector<int> lobbyLetters = Letters(last, first, lobbyTitle);
  ASSERT_GT(cardLetters.size(), 800u) << "the first frame is the title card";
  ASSERT_GT(lobbyLetters.size(), 800u) << "the last frame is the lobby with its title";
  // A title is there once a tenth of its letters' pixels read as ink.
  const int cardShown = static_cast<int>(cardLetters.size() / 10);
  const int lobbyShown = static_cast<int>(lobbyLetters.size() / 10);

  // Frames in the middle of the fade: the floor low on the screen is
  // neither the card's colour nor the spa's yet.
  int fading = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const Frame f = Load(files[i]);
    ASSERT_EQ(f.width, first.width) << files[i];
    const int below = Grey(f, 270, 900);
    if (std::abs(below - Grey(first, 270, 900)) > 8 && std::abs(below - Grey(last, 270, 900)) > 8) ++fading;
    const int card = Shown(f, cardLetters);
    const int lobby = Shown(f, lobbyLetters);
    EXPECT_FALSE(card > cardShown && lobby > lobbyShown)
        << files[i].filename() << ": both titles show, " << card << " of " << cardLetters.size() << " and " << lobby
        << " of " << lobbyLetters.size() << " ink pixels";
  }
  EXPECT_GE(fading, 3) << "the run must catch the cross-fade itself, not only its two ends";
}
