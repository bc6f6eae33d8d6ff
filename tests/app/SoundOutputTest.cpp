// Without a sound device the real game plays on, silent, and says so once.

#include <gtest/gtest.h>

#include "app/ChildProcess.h"

namespace {

std::size_t Occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(SoundOutput, WithoutADeviceTheGamePlaysSilentAndLogsOneLine) {
  ASSERT_FALSE(spa_test::SpaBinary().empty()) << "SPA_BIN_DIR is not set; run the tests through ctest";
  spa_test::ScratchDir dir;
  // A driver list naming no driver OpenAL Soft has: no device opens.
  spa_test::ChildProcess game(spa_test::SpaBinary(),
                              {"--headless", "--autoplay", "--seconds", "30", "--data-dir", dir.path().string()}, {},
                              {"ALSOFT_DRIVERS=no-such-driver"});
  const auto result = game.Wait(std::chrono::seconds(60));
  ASSERT_TRUE(result.exited) << result.err;
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Occurrences(result.err + result.out, "SoundOutput:: No sound"), 1u) << result.err;
  EXPECT_NE(result.out.find("stopped after 1800 frames"), std::string::npos) << result.out;
}

}  // namespace
