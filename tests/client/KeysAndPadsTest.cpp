// The first level played to its finish without a pointer, in the real
// window: once with keys sent to the X server (xdotool), once with a
// virtual game controller the game plugs in itself (--virtual-pad). The
// save starts with coins enough for every place, so a finish comes within
// seconds; serving, buying and the finish button are all pressed through
// the focus ring, which a screenshot shows around the button in focus.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <stb_image.h>

#include "app/ChildProcess.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kXdotool = "/usr/bin/xdotool";
constexpr const char* kFocusLine = "spa: focus on ";
// The publisher SDK's log line (stderr) for the finish button's level change.
constexpr const char* kFinished = "NimbusGameProgression:: mission complete";

bool HasFinished(const spa_test::ChildProcess& game) {
  return game.ErrorOutput().find(kFinished) != std::string::npos;
}

#define SKIP_WITHOUT_DISPLAY()                                                                      \
  if (std::getenv("DISPLAY") == nullptr)                                                            \
    GTEST_SKIP() << "DISPLAY is unset: no X server to open the window on (./test.sh starts Xvfb)"; \
  ASSERT_FALSE(spa_test::SpaBinary().empty()) << "SPA_BIN_DIR is not set; run the tests through ctest"

struct Played {
  std::string log;
  std::string report;
  std::string save;  // spa-save dump of the save at the end
  bool finished = false;
};

std::filesystem::path SaveFile(const std::filesystem::path& dataDir) { return dataDir / "Data" / "PlayerData.dat"; }

// A fresh player with 100,000 coins.
void WriteRichSave(const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir / "Data");
  spa_test::ChildProcess tool(spa_test::SpaBinary().parent_path() / "spa-save",
                              {"write", SaveFile(dataDir).string(), "SoftCurrency=100000"});
  ASSERT_EQ(tool.Wait(30s).exitCode, 0);
}

std::vector<std::string> GameArgs(const std::filesystem::path& dir, const std::string& extra) {
  std::vector<std::string> args{"--window",      "540x960", "--seed",      "42",   "--seconds", "90",
                                "--data-dir",    (dir / "data").string(), "--report", (dir / "report.json").string(),
                                "--trace-focus", "--run-in-background"};
  if (!extra.empty()) args.push_back(extra);
  return args;
}

// Stops the game the way a player quits (it saves) and gathers what it left.
Played Finish(spa_test::ChildProcess& game, const std::filesystem::path& dir, bool finished) {
  Played p;
  p.finished = finished;
  game.Signal(SIGTERM);
  const auto result = game.Wait(60s);
  p.log = result.out + result.err;
  EXPECT_TRUE(result.exited && result.exitCode == 0) << p.log;
  p.report = spa_test::ReadWhole(dir / "report.json");
  spa_test::ChildProcess dump(spa_test::SpaBinary().parent_path() / "spa-save", {"dump", SaveFile(dir / "data").string()});
  p.save = dump.Wait(30s).out;
  return p;
}

long ReportNumber(const std::string& report, const std::string& key) {
  std::smatch m;
  const std::regex pattern("\"" + key + "\": (-?[0-9]+)");
  return std::regex_search(report, m, pattern) ? std::stol(m[1]) : -1;
}

// What a finished first level leaves: the level counter moved on, the
// places bought, visitors served through the ring's presses.
void ExpectFirstLevelFinished(const Played& p) {
  EXPECT_TRUE(p.finished) << "no finish within the time:\n" << p.log;
  EXPECT_NE(p.save.find("CurrentLevel=1\n"), std::string::npos) << p.save;
  EXPECT_GE(ReportNumber(p.report, "levelShown"), 1) << p.report;
  EXPECT_GE(ReportNumber(p.report, "visitorsServed"), 1) << p.report;
  EXPECT_GE(ReportNumber(p.report, "placesBought"), 3) << p.report;
}

std::string LastFocus(const std::string& out) {
  const std::size_t at = out.rfind(kFocusLine);
  if (at == std::string::npos) return "";
  const std::size_t from = at + std::char_traits<char>::length(kFocusLine);
  return out.substr(from, out.find('\n', from) - from);
}

std::size_t FocusLines(const std::string& out) {
  std::size_t n = 0;
  for (std::size_t at = out.find(kFocusLine); at != std::string::npos; at = out.find(kFocusLine, at + 1)) ++n;
  return n;
}

bool RingBlue(const unsigned char* p) { return p[2] > 200 && p[0] < 90 && p[1] > 100 && p[1] < 190; }

// Ring-blue pixels in a band around the window rectangle [x0, x1) x [y0, y1).
int RingPixelsAround(const std::filesystem::path& png, int x0, int y0, int x1, int y1) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(png.string().c_str(), &w, &h, &channels, 3);
  if (data == nullptr) return -1;
  int n = 0;
  for (int y = std::max(0, y0 - 16); y < std::min(h, y1 + 16); ++y)
    for (int x = std::max(0, x0 - 16); x < std::min(w, x1 + 16); ++x) {
      const bool inside = x > x0 + 4 && x < x1 - 4 && y > y0 + 4 && y < y1 - 4;
      if (!inside && RingBlue(data + (static_cast<std::size_t>(y) * w + x) * 3)) ++n;
    }
  stbi_image_free(data);
  return n;
}

// The path of the screenshot F12 wrote after `before` characters of output.
std::filesystem::path ShotAfter(spa_test::ChildProcess& game, std::size_t before) {
  const std::string marker = "spa: screenshot written to ";
  for (int i = 0; i < 200; ++i) {
    const std::string out = game.Output();
    const std::size_t at = out.find(marker, before);
    if (at != std::string::npos && out.find('\n', at) != std::string::npos) {
      const std::size_t from = at + marker.size();
      return out.substr(from, out.find('\n', from) - from);
    }
    std::this_thread::sleep_for(50ms);
  }
  return {};
}

}  // namespace

// Enter on every stop the ring comes to, Tab past the settings button and
// past a stop a press left in focus (the same choice the virtual pad makes),
// reading the ring's moves from --trace-focus.
TEST(KeysAndPads, TheFirstLevelIsFinishedWithKeysAloneAndTheRingShowsAroundTheFocusedButton) {
  SKIP_WITHOUT_DISPLAY();
  if (!std::filesystem::exists(kXdotool)) GTEST_SKIP() << "xdotool is not installed";
  spa_test::ScratchDir dir;
  WriteRichSave(dir.path() / "data");
  spa_test::ChildProcess game(spa_test::SpaBinary(), GameArgs(dir.path(), ""));
  ASSERT_TRUE(game.WaitForOutput("window open", 60s)) << game.Output();
  spa_test::ChildProcess search(kXdotool, {"search", "--sync", "--pid", std::to_string(game.pid())});
  const auto found = search.Wait(30s);
  const std::string window = found.out.substr(0, found.out.find('\n'));
  ASSERT_FALSE(window.empty()) << "no X window of the game: " << found.err;
  const auto key = [&](const std::string& name) {
    spa_test::ChildProcess press(kXdotool, {"windowfocus", "--sync", window, "key", name});
    EXPECT_EQ(press.Wait(10s).exitCode, 0) << name;
  };
  std::this_thread::sleep_for(1800ms);  // the title card and its blocker go

  // The lobby before any key: no ring. After the first key: the ring
  // around Play (canvas 520 x 170 at 0, -160 from the centre; the window
  // is the canvas at half size).
  // F12's file is named by the second: each shot is read before the next.
  const int playX0 = 140, playY0 = 518, playX1 = 400, playY1 = 602;
  const auto ringPixelsAroundPlay = [&] {
    const std::size_t before = game.Output().size();
    key("F12");
    const std::filesystem::path shot = ShotAfter(game, before);
    return RingPixelsAround(shot, playX0, playY0, playX1, playY1);
  };
  EXPECT_LT(ringPixelsAroundPlay(), 50) << "no ring before a key";
  key("Return");
  ASSERT_TRUE(game.WaitForOutput("spa: focus on Play", 10s)) << game.Output();
  std::this_thread::sleep_for(300ms);
  EXPECT_GT(ringPixelsAroundPlay(), 1200) << "the ring around Play";

  bool finished = false;
  std::size_t linesAtPress = 0;
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (std::chrono::steady_clock::now() < deadline && game.Running()) {
    const std::string out = game.Output();
    if (HasFinished(game)) {
      finished = true;
      break;
    }
    const std::string focused = LastFocus(out);
    const bool stayed = FocusLines(out) == linesAtPress;
    if (focused == "Settings" || stayed) {
      key("Tab");
      linesAtPress = 0;
    } else {
      key("Return");
      linesAtPress = FocusLines(out);
    }
    std::this_thread::sleep_for(250ms);
  }
  ExpectFirstLevelFinished(Finish(game, dir.path(), finished));
}

// The pad is plugged in after the window opens and, a few seconds in,
// unplugged and plugged in again: both notices reach the game and play goes
// on. Its presses are taps: the run's replay plays back headless, without
// any pad, to the same end.
TEST(KeysAndPads, TheFirstLevelIsFinishedWithAVirtualPadThatIsPluggedInWhilePlaying) {
  SKIP_WITHOUT_DISPLAY();
  spa_test::ScratchDir dir;
  WriteRichSave(dir.path() / "data");
  std::vector<std::string> args = GameArgs(dir.path(), "--virtual-pad");
  const std::filesystem::path replay = dir.path() / "pad-replay.txt";
  args.insert(args.end(), {"--record", replay.string()});
  spa_test::ChildProcess game(spa_test::SpaBinary(), args);
  bool finished = false;
  const auto deadline = std::chrono::steady_clock::now() + 80s;
  while (!finished && std::chrono::steady_clock::now() < deadline && game.Running()) {
    std::this_thread::sleep_for(100ms);
    finished = HasFinished(game);
  }
  const Played p = Finish(game, dir.path(), finished);
  ExpectFirstLevelFinished(p);
  const auto count = [&](const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = p.log.find(text); at != std::string::npos; at = p.log.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("spa: game controller connected: Spa virtual pad"), 2u) << p.log;
  EXPECT_EQ(count("spa: game controller disconnected"), 1u) << p.log;
  EXPECT_LT(p.log.find("spa: game controller disconnected"), p.log.find(kFinished)) << "unplugged while playing";
  EXPECT_GE(count(kFocusLine), 5u) << "the ring moved through the level";

  spa_test::ChildProcess back(spa_test::SpaBinary(),
                              {"--headless", "--replay", replay.string(), "--data-dir", (dir.path() / "played").string()});
  const auto played = back.Wait(60s);
  EXPECT_EQ(played.exitCode, 0) << played.out << played.err;
  EXPECT_NE(played.out.find("replay: identical"), std::string::npos) << played.out;
}
