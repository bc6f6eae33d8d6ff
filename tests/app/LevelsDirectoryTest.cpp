// A designer's levels: `--levels DIR` plays the level files of DIR instead of
// the shipped ones, with every check --validate makes; `--level N` starts at
// the Nth of them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ChildProcess.h"
#include "content/LevelTestText.h"

namespace {

namespace fs = std::filesystem;
using spa_test::RunSpa;

void Write(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

TEST(LevelsDirectory, AGoodLevelOfTheDirectoryIsTheOneThatIsPlayed) {
  spa_test::ScratchDir scratch;
  const fs::path levels = scratch.path() / "levels";
  fs::create_directories(levels);
  Write(levels / "my-room.json", leveltest::GoodLevelWith("\"Test Spa\"", "\"Designer Room\""));
  const fs::path data = scratch.path() / "data";
  const auto result = RunSpa({"--headless", "--autoplay", "--seconds", "3", "--mute", "--levels", levels.string(),
                              "--data-dir", data.string()});
  ASSERT_TRUE(result.exited) << result.err;
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // Autoplay presses Play, and the level start names the level played.
  const std::string analytics = spa_test::ReadWhole(data / "analytics.jsonl");
  EXPECT_NE(analytics.find("\"level_name\":\"Designer Room\""), std::string::npos) << analytics;
}

TEST(LevelsDirectory, ABrokenLevelStopsTheStartWithItsFileLineAndColumn) {
  spa_test::ScratchDir scratch;
  const fs::path levels = scratch.path() / "levels";
  fs::create_directories(levels);
  Write(levels / "a-good.json", leveltest::kGoodLevel);
  // A wall across the room: the tables cannot be walked to.
  Write(levels / "b-walled.json",
        leveltest::GoodLevelWith("\"walls\": []", R"("walls": [ { "center": [0, 0.2], "size": [8, 0.2] } ])"));
  const auto result =
      RunSpa({"--headless", "--frames", "5", "--levels", levels.string(), "--data-dir", (scratch.path() / "d").string()});
  ASSERT_TRUE(result.exited) << result.err;
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_NE(result.err.find((levels / "b-walled.json").string() +
                            ":4:12: walls: every table is cut off from the seats"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(result.out.find("running headless"), std::string::npos) << "the game started anyway";

  // --validate says the same of the same file.
  const auto validated = RunSpa({"--validate", (levels / "b-walled.json").string()});
  EXPECT_EQ(validated.exitCode, 1);
  EXPECT_NE(validated.out.find("b-walled.json:4:12: walls: every table is cut off"), std::string::npos)
      << validated.out;
}

TEST(LevelsDirectory, ADirectoryWithoutLevelFilesIsABadCommandLine) {
  spa_test::ScratchDir scratch;
  for (const fs::path& dir : {scratch.path(), scratch.path() / "missing"}) {
    const auto result = RunSpa({"--headless", "--frames", "5", "--levels", dir.string(), "--data-dir",
                                (scratch.path() / "d").string()});
    EXPECT_EQ(result.exitCode, 2) << result.err;
    EXPECT_NE(result.err.find("--levels " + dir.string() + ": no level files (*.json)"), std::string::npos)
        << result.err;
  }
}

// The layout on screen as the run report saw it at exit.
int LayoutShown(const fs::path& report) {
  return nlohmann::json::parse(spa_test::ReadWhole(report))["levelShown"].get<int>();
}

TEST(StartLayout, LevelNShowsLayoutNAndTheSaveKeepsTheCounter) {
  // 2 and 3 of the three shipped layouts: the flag ignored shows 0, a counter
  // set to N instead of N - 1 shows 2 and 0.
  for (int n : {2, 3}) {
    SCOPED_TRACE(n);
    spa_test::ScratchDir scratch;
    const fs::path data = scratch.path() / "data";
    const fs::path report = scratch.path() / "run.json";
    auto result = RunSpa({"--headless", "--frames", "20", "--mute", "--level", std::to_string(n), "--data-dir",
                          data.string(), "--report", report.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(LayoutShown(report), n - 1);
    // The next run, without the flag, goes on from the saved counter.
    result = RunSpa({"--headless", "--frames", "5", "--mute", "--data-dir", data.string(), "--report",
                     report.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(LayoutShown(report), n - 1);
  }
}

TEST(StartLayout, ALayoutBeyondTheLevelFilesIsABadCommandLine) {
  spa_test::ScratchDir scratch;
  const fs::path levels = scratch.path() / "levels";
  fs::create_directories(levels);
  Write(levels / "only.json", leveltest::kGoodLevel);
  const fs::path data = scratch.path() / "data";
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> named;  // each must be in the message
  };
  const std::vector<Case> cases = {
      {{"--level", "4"}, {"--level 4: no layout 4; the layouts of ", "levels are 1 to 3"}},
      {{"--level", "2", "--levels", levels.string()},
       {"--level 2: no layout 2; the layouts of " + levels.string() + " are 1 to 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    std::vector<std::string> args = {"--headless", "--frames", "5", "--data-dir", data.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto result = RunSpa(args);
    ASSERT_TRUE(result.exited) << result.err;
    EXPECT_EQ(result.exitCode, 2) << result.err;
    for (const std::string& text : c.named) EXPECT_NE(result.err.find(text), std::string::npos) << result.err;
    EXPECT_EQ(result.out.find("running headless"), std::string::npos) << "the game started anyway";
  }
  EXPECT_FALSE(fs::exists(data)) << "a refused start made its data directory";
}

}  // namespace
