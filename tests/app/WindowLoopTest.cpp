// The windowed default without a display: the game must say so, point at
// --headless and exit 1 rather than crash. (The run with a display is in
// tests/client, which needs an X server.)

#include <gtest/gtest.h>

#include "app/ChildProcess.h"

namespace {

TEST(WindowLoop, WithoutADisplaySaysSoSuggestsHeadlessAndExitsOne) {
  spa_test::ScratchDir dataDir;
  const auto result = spa_test::RunSpa({"--frames", "3", "--data-dir", dataDir.path().string()},
                                       {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  ASSERT_TRUE(result.exited) << result.err;
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("no display"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("--headless"), std::string::npos) << result.err;
}

}  // namespace
