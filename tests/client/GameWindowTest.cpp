// The game in a real window on the display (Xvfb in CI): it opens, runs its
// frames through the GL context and quits cleanly with its save written.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/ChildProcess.h"

namespace {

TEST(GameWindow, OpensRunsThirtyFramesAndExitsZero) {
  if (std::getenv("DISPLAY") == nullptr) {
    GTEST_SKIP() << "DISPLAY is unset: no X server to open the window on (./test.sh starts Xvfb)";
  }
  ASSERT_FALSE(spa_test::SpaBinary().empty()) << "SPA_BIN_DIR is not set; run the tests through ctest";
  spa_test::ScratchDir dataDir;
  const auto result = spa_test::RunSpa({"--frames", "30", "--data-dir", dataDir.path().string()});
  ASSERT_TRUE(result.exited) << "killed or hung; stderr: " << result.err;
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("spa: window open"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("stopped after 30 frames"), std::string::npos) << result.out;
  EXPECT_TRUE(std::filesystem::exists(dataDir.path() / "Data" / "PlayerData.dat")) << result.err;
}

}  // namespace
