// The game through an OpenGL ES 3.0 context (--gles; Mesa offers one under
// Xvfb): every shader compiles in the ES dialect, the frame is drawn (and
// read back for the screenshot the way ES allows), and it looks like the
// desktop context's frame of the same moment.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <stb_image.h>

#include "app/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> LoadRgb(const fs::path& file, int& width, int& height) {
  int channels = 0;
  unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
  std::vector<unsigned char> pixels;
  if (data != nullptr) {
    pixels.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    stbi_image_free(data);
  }
  return pixels;
}

TEST(GlesContext, TheGameDrawsThroughOpenGlEsAsItDoesThroughDesktopGl) {
  if (std::getenv("DISPLAY") == nullptr) {
    GTEST_SKIP() << "DISPLAY is unset: no X server to open the window on (./test.sh starts Xvfb)";
  }
  spa_test::ScratchDir scratch;
  struct Run {
    const char* name;
    std::vector<std::string> extra;
    bool es;  // the start-up line names an ES context
  };
  std::vector<std::vector<unsigned char>> pictures;
  int width = 0, height = 0;
  for (const Run& run : {Run{"es", {"--gles"}, true}, Run{"desktop", {}, false}}) {
    const fs::path shot = scratch.path() / (std::string(run.name) + ".png");
    // Recording steps the game at a fixed 1/60 s a frame, so both runs show
    // the same game moment whatever the machine's load; by 2.5 s the splash
    // has gone in both.
    std::vector<std::string> args{"--frames", "150", "--mute", "--seed", "5", "--screenshot", shot.string(),
                                  "--data-dir", (scratch.path() / run.name).string(),
                                  "--record", (scratch.path() / (std::string(run.name) + ".replay")).string()};
    args.insert(args.end(), run.extra.begin(), run.extra.end());
    const auto result = spa_test::RunSpa(args);
    ASSERT_TRUE(result.exited) << result.err;
    ASSERT_EQ(result.exitCode, 0) << run.name << ": " << result.err;
    const std::size_t line = result.out.find("spa: window open (OpenGL ");
    ASSERT_NE(line, std::string::npos) << result.out;
    const std::string context = result.out.substr(line, result.out.find('\n', line) - line);
    EXPECT_EQ(context.find("OpenGL ES 3") != std::string::npos, run.es) << context;
    pictures.push_back(LoadRgb(shot, width, height));
    ASSERT_EQ(width, 540);
    ASSERT_EQ(height, 960);
  }
  // Drawn, not left blank: the lobby over the spa has many colours.
  std::set<int> colours;
  for (std::size_t i = 0; i + 2 < pictures[0].size(); i += 3 * 7) {
    colours.insert(pictures[0][i] << 16 | pictures[0][i + 1] << 8 | pictures[0][i + 2]);
  }
  EXPECT_GT(colours.size(), 200u);
  // The same frame: the two contexts may round a little differently, so
  // only a small mean difference.
  double difference = 0.0;
  for (std::size_t i = 0; i < pictures[0].size(); ++i) difference += std::abs(pictures[0][i] - pictures[1][i]);
  EXPECT_LT(difference / static_cast<double>(pictures[0].size()), 1.0) << "mean difference per channel, of 255";
}

}  // namespace
