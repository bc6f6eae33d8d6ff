/*
 * Runs the listing and validation of level files against real files on disk. Each test fills a
 * temporary directory of its own with small files, calls the function and compares the result,
 * down to the exact text of the problem report. The directory lasts only as long as the test's
 * local object, so paths taken from it must not be used after that.
 */
#include "content/level/LevelFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "content/LevelTestText.h"

namespace {

namespace fs = std::filesystem;

// A fresh directory of its own for each test, removed afterwards.
class TempDir {
 public:
  // The process id and the test's name together keep test processes that run at the same time out
  // of each other's directories.
  TempDir() : path_(fs::temp_directory_path() / ("spa-levels-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    // The overload taking an error code reports a failed removal through it; an exception leaving
    // a destructor would end the whole test run.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string Write(const std::string& name, const std::string& text) const {
    const fs::path file = path_ / name;
    // The temporary stream closes at the end of this statement, so the text is on disk before any
    // reader opens the file.
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

TEST(LevelFiles, ListsTheJsonFilesOfADirectoryInFileNameOrder) {
  TempDir dir;
  // Written out of order, so that creation order cannot pass for sorting.
  for (const char* name : {"10-last.json", "02-second.json", "01-first.json", "README.md", "03-notes.json.txt"}) {
    dir.Write(name, "{}");
  }
  fs::create_directories(dir.Path() / "04-folder.json");
  const auto files = Content::ListLevelFiles(dir.Path().string());
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(fs::path(files[0]).filename(), "01-first.json");
  EXPECT_EQ(fs::path(files[1]).filename(), "02-second.json");
  EXPECT_EQ(fs::path(files[2]).filename(), "10-last.json");
  EXPECT_TRUE(Content::ListLevelFiles((dir.Path() / "missing").string()).empty());
}

TEST(LevelFiles, ValidatePrintsEveryProblemOfEveryFileAndFailsIfAnyIsBad) {
  TempDir dir;
  const std::string good = dir.Write("01-good.json", leveltest::kGoodLevel);
  const std::string bad = dir.Write("02-bad.json", leveltest::GoodLevelWith("\"price\": 50", "\"price\": -50"));
  const std::string broken = dir.Write("03-broken.json", "{\n  \"name\": 1,,\n}");
  const std::string missing = (dir.Path() / "04-missing.json").string();

  std::ostringstream quiet;
  EXPECT_EQ(Content::ValidateLevelFiles({good}, quiet), 0);
  EXPECT_EQ(quiet.str(), "");

  std::ostringstream out;
  // Three files are bad and the result is still 1: it is a status, not a count.
  EXPECT_EQ(Content::ValidateLevelFiles({good, bad, broken, missing}, out), 1);
  EXPECT_EQ(out.str(), bad + ":9:37: seats[1].price: must be 0 or more (got -50)\n" + broken +
                           ":2:13: bad JSON: unexpected ',', expected a member name in double quotes\n" + missing +
                           ": cannot open the file: No such file or directory\n");
}

}  // namespace
