// Headless runs of the real binary: the frame limits end the run, and every
// way of ending it (limit, SIGTERM, SIGINT) leaves the save file on disk.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "app/ChildProcess.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Compared for equality, so a save that is cut short or has extra bytes fails as well as a missing
// one.
constexpr std::uintmax_t kSaveFileBytes = 545;

fs::path SaveFile(const fs::path& dataDir) { return dataDir / "Data" / "PlayerData.dat"; }

TEST(HeadlessLoop, FramesRunExactlyAndTheSaveFileIsWrittenOnExit) {
  spa_test::ScratchDir dataDir;
  // Exit by frame limit is the only end this run is given, so a run that ignores it reaches
  // RunSpa's 60-second limit and fails on `exited`.
  const auto result =
      spa_test::RunSpa({"--headless", "--frames", "5", "--data-dir", dataDir.path().string()});
  ASSERT_TRUE(result.exited) << result.err;
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("stopped after 5 frames"), std::string::npos) << result.out;
  ASSERT_TRUE(fs::exists(SaveFile(dataDir.path()))) << result.out << result.err;
  EXPECT_EQ(fs::file_size(SaveFile(dataDir.path())), kSaveFileBytes);
}

TEST(HeadlessLoop, SecondsCountGameTimeAtSixtyFramesPerSecond) {
  struct Case {
    std::vector<std::string> limit;
    const char* expected;
  };
  // At 60 frames per second, 0.5 seconds is 30 frames and 0.25 is 15, well before the 600 allowed
  // in the last row. Ten seconds would be 600 frames, so there the limit of 7 wins. Zero is a
  // valid limit that plays no frame.
  const std::vector<Case> cases = {
      {{"--seconds", "1"}, "stopped after 60 frames"},
      {{"--seconds", "0.5"}, "stopped after 30 frames"},
      {{"--seconds", "0"}, "stopped after 0 frames"},
      // Whichever limit comes first ends the run.
      {{"--seconds", "10", "--frames", "7"}, "stopped after 7 frames"},
      {{"--frames=600", "--seconds=0.25"}, "stopped after 15 frames"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.limit));
    // A new directory for each case keeps one run's save from being loaded by the next.
    spa_test::ScratchDir dataDir;
    std::vector<std::string> args{"--headless", "--data-dir", dataDir.path().string()};
    args.insert(args.end(), c.limit.begin(), c.limit.end());
    const auto result = spa_test::RunSpa(args);
    ASSERT_TRUE(result.exited) << result.err;
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find(c.expected), std::string::npos) << result.out;
  }
}

TEST(HeadlessLoop, StopSignalDuringAnEndlessRunStillSaves) {
  for (int signalNumber : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signalNumber);
    spa_test::ScratchDir dataDir;
    spa_test::ChildProcess child(spa_test::SpaBinary(),
                                 {"--headless", "--data-dir", dataDir.path().string()});
    ASSERT_TRUE(child.started());
    // The signal must wait for this line of output. By default SIGTERM and SIGINT end a process by
    // signal, which would leave `exited` false although the loop was never tested.
    ASSERT_TRUE(child.WaitForOutput("spa: running headless", 30s));
    // Let it play some frames so the signal lands in the middle of the loop.
    std::this_thread::sleep_for(200ms);
    child.Signal(signalNumber);
    const auto result = child.Wait(30s);
    ASSERT_TRUE(result.exited) << "killed or hung; stderr: " << result.err;
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The frame count depends on how long the run lasted before the signal, so only the fixed part
    // of the message is compared.
    EXPECT_NE(result.out.find("stopped after"), std::string::npos) << result.out;
    ASSERT_TRUE(fs::exists(SaveFile(dataDir.path()))) << result.out << result.err;
    EXPECT_EQ(fs::file_size(SaveFile(dataDir.path())), kSaveFileBytes);
  }
}

}  // namespace
