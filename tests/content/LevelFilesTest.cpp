/*
 * Checks the listing of a level directory and the validation of single level files. Each test
 * fills its own scratch directory through Write and passes paths on as strings. Validation is
 * judged by two things, the returned status and the exact text on the stream it is given.
 */
#include "content/level/LevelFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "content/LevelTestText.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// Writes `text` as `name` in `dir`; the file's path.
std::string Write(const spa_test::ScratchDir& dir, const std::string& name, const std::string& text) {
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  const fs::path file = dir.path() / name;
  std::ofstream(file, std::ios::binary) << text;
  return file.string();
}

TEST(LevelFiles, ListsTheJsonFilesOfADirectoryInFileNameOrder) {
  spa_test::ScratchDir dir;
  for (const char* name : {"10-last.json", "02-second.json", "01-first.json", "README.md", "03-notes.json.txt"}) {
    Write(dir, name, "{}");
  }
  // A name ending in .json is not enough: a directory must be passed over.
  fs::create_directories(dir.path() / "04-folder.json");
  const auto files = Content::ListLevelFiles(dir.path().string());
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(fs::path(files[0]).filename(), "01-first.json");
  EXPECT_EQ(fs::path(files[1]).filename(), "02-second.json");
  EXPECT_EQ(fs::path(files[2]).filename(), "10-last.json");
  EXPECT_TRUE(Content::ListLevelFiles((dir.path() / "missing").string()).empty());
}

TEST(LevelFiles, ValidatePrintsEveryProblemOfEveryFileAndFailsIfAnyIsBad) {
  spa_test::ScratchDir dir;
  const std::string good = Write(dir, "01-good.json", leveltest::kGoodLevel);
  const std::string bad = Write(dir, "02-bad.json", leveltest::GoodLevelWith("\"price\": 50", "\"price\": -50"));
  const std::string broken = Write(dir, "03-broken.json", "{\n  \"name\": 1,,\n}");
  const std::string missing = (dir.path() / "04-missing.json").string();

  std::ostringstream quiet;
  EXPECT_EQ(Content::ValidateLevelFiles({good}, quiet), 0);
  EXPECT_EQ(quiet.str(), "");

  std::ostringstream out;
  EXPECT_EQ(Content::ValidateLevelFiles({good, bad, broken, missing}, out), 1);
  // Problems come in the order of the arguments, and a broken file does not stop the next from
  // being reported.
  EXPECT_EQ(out.str(), bad + ":9:37: seats[1].price: must be 0 or more (got -50)\n" + broken +
                           ":2:13: bad JSON: unexpected ',', expected a member name in double quotes\n" + missing +
                           ": cannot open the file: No such file or directory\n");
}

}  // namespace
