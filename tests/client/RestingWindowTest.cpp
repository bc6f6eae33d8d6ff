// A window that loses focus rests, as a phone app does when it is put away:
// the game clock stops (a run of two game seconds outlasts three seconds
// unfocused) and it is drawn at most twice a second, and at most 60 times a
// second when in front. The focus is moved by xdotool, so this runs alone
// (RUN_SERIAL, with the other tests that use the X pointer and focus).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/ChildProcess.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kXdotool = "/usr/bin/xdotool";

// The first line xdotool prints for `args`, or empty.
std::string Xdotool(const std::vector<std::string>& args) {
  spa_test::ChildProcess run(kXdotool, args);
  const auto result = run.Wait(30s);
  EXPECT_TRUE(result.exited && result.exitCode == 0) << "xdotool: " << result.err;
  return result.out.substr(0, result.out.find('\n'));
}

// Alive and not yet a zombie waiting to be reaped.
bool IsRunning(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

TEST(RestingWindow, UnfocusedTheGameClockStopsAndFramesComeTwiceASecond) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "DISPLAY is unset (./test.sh starts Xvfb)";
  if (!std::filesystem::exists(kXdotool)) GTEST_SKIP() << "xdotool is not installed";
  ASSERT_FALSE(spa_test::SpaBinary().empty()) << "SPA_BIN_DIR is not set; run the tests through ctest";
  spa_test::ScratchDir scratch;
  constexpr double kGameSeconds = 2.0;
  spa_test::ChildProcess game(spa_test::SpaBinary(),
                              {"--window", "540x960", "--seconds", std::to_string(kGameSeconds), "--frame-stats",
                               "--mute", "--data-dir", (scratch.path() / "data").string()});
  ASSERT_TRUE(game.WaitForOutput("window open", 60s)) << "the window never opened";
  const std::string window =
      Xdotool({"search", "--sync", "--onlyvisible", "--pid", std::to_string(game.pid()), "--name", "Spa Days"});
  const std::string root = Xdotool({"search", "--maxdepth", "0", "--name", ""});
  ASSERT_FALSE(window.empty());
  ASSERT_FALSE(root.empty());
  // Focused first, so losing the focus is a change the window hears of.
  Xdotool({"windowfocus", "--sync", window});
  Xdotool({"windowfocus", root});
  const auto unfocused = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(3s);
  const bool restedThrough = IsRunning(game.pid());
  const auto rested = std::chrono::steady_clock::now() - unfocused;
  Xdotool({"windowfocus", window});
  const auto result = game.Wait(60s);
  ASSERT_TRUE(result.exited && result.exitCode == 0) << result.out << result.err;
  EXPECT_TRUE(restedThrough) << "the game clock ran on while the window had no focus:\n" << result.out;
  long frames = -1;
  const std::size_t at = result.out.find("\nframes ");
  ASSERT_NE(at, std::string::npos) << result.out;
  ASSERT_EQ(std::sscanf(result.out.c_str() + at, "\nframes %ld", &frames), 1);
  // Two game seconds at 60 frames a second at most, and two a second while
  // resting; a few frames of slack for the start (its frames advance less).
  const double restedSeconds = std::chrono::duration<double>(rested).count();
  EXPECT_LE(frames, static_cast<long>(kGameSeconds * 60 + restedSeconds * 2 + 12)) << result.out;
}

}  // namespace
