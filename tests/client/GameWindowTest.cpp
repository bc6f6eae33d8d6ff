// The game in a real window on the display (Xvfb in CI): it opens, runs its
// frames through the GL context and quits cleanly with its save written, and
// --frame-stats tells what its frames drew. Other window tests may open
// windows beside these, which would take the focus (no window manager), so
// they run in the background.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/ChildProcess.h"

namespace {

TEST(GameWindow, OpensRunsThirtyFramesAndExitsZero) {
  if (std::getenv("DISPLAY") == nullptr) {
    GTEST_SKIP() << "DISPLAY is unset: no X server to open the window on (./test.sh starts Xvfb)";
  }
  ASSERT_FALSE(spa_test::SpaBinary().empty()) << "SPA_BIN_DIR is not set; run the tests through ctest";
  spa_test::ScratchDir dataDir;
  const auto result = spa_test::RunSpa({"--frames", "30", "--run-in-background", "--data-dir", dataDir.path().string()});
  ASSERT_TRUE(result.exited) << "killed or hung; stderr: " << result.err;
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("spa: window open"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("stopped after 30 frames"), std::string::npos) << result.out;
  EXPECT_TRUE(std::filesystem::exists(dataDir.path() / "Data" / "PlayerData.dat")) << result.err;
}

// The line of --frame-stats that begins with `head`, or empty.
std::string LineOf(const std::string& text, const std::string& head) {
  std::size_t at = text.find("\n" + head);
  if (at == std::string::npos) return {};
  ++at;
  return text.substr(at, text.find('\n', at) - at);
}

// The frame statistics are what a look is weighed by on the software
// rasterizer: each frame's draw calls, triangles and vertices for the spa and
// the screen layer, and where the main thread's time went.
TEST(GameWindow, FrameStatsCountWhatTheFramesDrewAndSplitTheirTime) {
  if (std::getenv("DISPLAY") == nullptr) {
    GTEST_SKIP() << "DISPLAY is unset: no X server to open the window on (./test.sh starts Xvfb)";
  }
  spa_test::ScratchDir dataDir;
  const auto result =
      spa_test::RunSpa({"--frames", "30", "--frame-stats", "--mute", "--run-in-background", "--data-dir",
                        dataDir.path().string()});
  ASSERT_TRUE(result.exited) << "killed or hung; stderr: " << result.err;
  ASSERT_EQ(result.exitCode, 0) << result.err;
  long draws = -1, triangles = -1, vertices = -1, uiDraws = -1, uiTriangles = -1, uiVertices = -1;
  ASSERT_EQ(std::sscanf(LineOf(result.out, "scene ").c_str(), "scene draws %ld triangles %ld vertices %ld", &draws,
                        &triangles, &vertices), 3) << result.out;
  ASSERT_EQ(std::sscanf(LineOf(result.out, "ui ").c_str(), "ui draws %ld triangles %ld vertices %ld", &uiDraws,
                        &uiTriangles, &uiVertices), 3) << result.out;
  double game = -1, scene = -1, ui = -1, finish = -1, present = -1;
  ASSERT_EQ(std::sscanf(LineOf(result.out, "frame parts").c_str(),
                        "frame parts ms median game %lf scene %lf ui %lf finish %lf present %lf", &game, &scene, &ui,
                        &finish, &present), 5)
      << result.out;
  // The first level behind the lobby: floor, walls, furniture and props, one
  // draw or more each, the models many triangles a draw.
  EXPECT_GE(draws, 10) << result.out;
  EXPECT_GT(triangles, 10 * draws) << result.out;
  EXPECT_GT(vertices, draws) << result.out;
  // The lobby's card and its buttons, with their labels.
  EXPECT_GE(uiDraws, 1) << result.out;
  EXPECT_GT(uiTriangles, 2 * uiDraws) << result.out;
  // Drawing takes time; the game's own frame may round to nothing.
  EXPECT_GT(scene, 0.0) << result.out;
  EXPECT_GT(present, 0.0) << result.out;
  EXPECT_GE(finish, 0.0) << result.out;
  EXPECT_GE(game, 0.0) << result.out;
  EXPECT_GE(ui, 0.0) << result.out;
  // What the software rasterizer draws in a few milliseconds: heavier models
  // or more of them in the first room show up here first.
  EXPECT_LT(triangles, 8000) << result.out;
}

}  // namespace
