// The real game, saving every frame (SPA_SAVE_INTERVAL=0), killed with
// SIGKILL at random moments 200 times over one data directory. After every
// kill the save is absent (nothing was saved yet), the previous good save or
// a new good one, never a torn file; what was bought never goes back; and
// the temporary file of a save cut short is gone once the next run starts.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <utility>
#include <iostream>
#include <random>
#include <set>
#include <thread>

#include "app/ChildProcess.h"
#include "profile/BadSaveCopies.h"
#include "profile/BinaryRecordSerializer.h"
#include "profile/SaveFile.h"

namespace {

namespace fs = std::filesystem;
using spa_test::ChildProcess;
using spa_test::ReadWhole;
using spa_test::ScratchDir;
using spa_test::SpaBinary;

constexpr int kRuns = 200;

// Hidden files in the save directory: what an interrupted write leaves.
std::set<std::string> Temporaries(const fs::path& dir) {
  std::set<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(".")) names.insert(name);
  }
  return names;
}

// Polls until the save holds a complete record other than `before`.
void WaitForSaveToChange(const fs::path& save, const std::string& before, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    std::error_code ec;
    if (fs::exists(save, ec)) {
      const std::string now = ReadWhole(save);
      if (now.size() == 545u && now != before) return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST(CrashConsistency, AGameKilledAtRandomMomentsNeverLeavesATornSaveOrAStaleTemporaryFile) {
  ScratchDir scratch;
  const fs::path data = scratch.path() / "d";
  const fs::path saveDir = data / "Data";
  const fs::path save = saveDir / "PlayerData.dat";
  std::mt19937 random(20240305);  // the same kill moments on every machine run

  bool everSaved = false;
  // Progress: the level counter, then the places bought in that level (a
  // finished level starts its unlock counts again from 0).
  std::pair<std::int32_t, std::int32_t> progressBefore{0, 0};
  std::set<std::string> contents;  // distinct good saves seen
  int killedPlaying = 0;           // kills after the game said it was running
  int killedMidWrite = 0;          // kills that left a temporary file behind
  std::set<std::string> leftovers;
  std::string lastGood;            // the save after the run before
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    ChildProcess child(SpaBinary(), {"--headless", "--autoplay", "--seed", std::to_string(run), "--data-dir",
                                     data.string()},
                       {}, {"SPA_SAVE_INTERVAL=0"});
    ASSERT_TRUE(child.started());
    // Three runs in four die young (start-up: clean-up, load, first saves);
    // the fourth plays up to a second, long enough to earn and buy.
    if (run % 4 != 3) {
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(random)));
    } else {
      ASSERT_TRUE(child.WaitForOutput("spa: running headless", std::chrono::seconds(30)));
      // Saving every frame is as slow as the disk's fsync; on a busy disk a
      // second may not reach the first payment. Until some run has saved a
      // change, this one waits for its save to differ from the last good one.
      if (contents.size() < 2) WaitForSaveToChange(save, lastGood, std::chrono::seconds(20));
      std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 1000)(random)));
    }
    child.Signal(SIGKILL);
    const auto result = child.Wait(std::chrono::seconds(30));
    ASSERT_FALSE(result.timedOut);
    const bool started = result.out.find("spa: running headless") != std::string::npos;
    killedPlaying += started ? 1 : 0;

    // A run that got as far as playing has cleaned up after the run before.
    if (started) {
      for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(saveDir / name)) << name << " outlived a start";
    }
    leftovers = Temporaries(saveDir);
    killedMidWrite += leftovers.empty() ? 0 : 1;

    if (!fs::exists(save)) {
      EXPECT_FALSE(everSaved) << "a save that existed is gone";
      continue;
    }
    everSaved = true;
    Profile::PlayerData record;
    const Profile::SaveFileRead read = Profile::SaveFile::Read(save.string(), Profile::BinaryRecordSerializer{}, record);
    ASSERT_EQ(read.outcome, Profile::SaveFileRead::Outcome::Loaded) << read.error;
    EXPECT_TRUE(read.lostFields.empty());
    const std::string bytes = ReadWhole(save);
    ASSERT_EQ(bytes.size(), 545u);
    contents.insert(bytes);
    lastGood = bytes;
    const std::pair<std::int32_t, std::int32_t> progress{record.CurrentLevel,
                                                         record.UnlockedSeatsIndex + record.UnlockedTablesIndex};
    EXPECT_GE(progress, progressBefore) << "a purchase or a finished level was lost";
    progressBefore = progress;
  }
  EXPECT_TRUE(Profile::BadSaveCopies::List(save.string()).empty()) << "some run found a save it could not read";

  // The runs must have done what they are here for: play, save anew, and be
  // caught in the middle of a write.
  std::cout << "[ crash    ] " << kRuns << " kills: " << killedPlaying << " while playing, " << killedMidWrite
            << " in the middle of a write, " << contents.size() << " different saves, level " << progressBefore.first
            << " with " << progressBefore.second << " places bought\n";
  EXPECT_TRUE(everSaved);
  EXPECT_GE(killedPlaying, kRuns / 4);
  EXPECT_GE(contents.size(), 2u) << "no run got far enough to save a change";
  EXPECT_GT(killedMidWrite, 0) << "no kill landed in a write";
}

}  // namespace
