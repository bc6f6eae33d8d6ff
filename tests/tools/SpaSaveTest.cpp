// Runs the built save inspector, as a player or a tester would.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ChildProcess.h"
#include "profile/BinaryRecordSerializer.h"
#include "profile/SaveFile.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using spa_test::ScratchDir;

// Runs the spa-save tool as a child process and checks its exit status, its standard output and
// its error text. The tests go through one helper, which finds the tool, starts it with an
// argument list and folds the result into a status and two strings. Files live in a scratch
// directory, and the write test also loads the result through the profile code, so tool and game
// have to agree on the format. The statuses told apart are 0 for success, 1 for a file that cannot
// be loaded and 2 for bad arguments.
struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

// ctest names the binary directory; otherwise the tool sits next to this
// test binary, as both land in the build's bin/.
fs::path BinDir() {
  // An empty SPA_BIN_DIR counts as unset; taken as it stands it would make the tool path relative
  // to the working directory.
  if (const char* dir = std::getenv("SPA_BIN_DIR"); dir != nullptr && *dir != '\0') return dir;
  std::error_code ec;
  // The overload with an error code does not throw. If the link cannot be read the result is an
  // empty path, and the existence check in SpaSave then reports the tool it failed to find.
  return fs::read_symlink("/proc/self/exe", ec).parent_path();
}

// Started directly, without a shell; an aarch64 build's tool runs under the
// emulator the cross build names (ChildProcess sees to it).
RunResult SpaSave(const ScratchDir&, const std::vector<std::string>& args) {
  const fs::path tool = BinDir() / "spa-save";
  // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in functions that
  // return void.
  EXPECT_TRUE(fs::exists(tool)) << tool << " is missing; build the spa-save target";
  spa_test::ChildProcess child(tool, args);
  const spa_test::ChildResult done = child.Wait(std::chrono::seconds(60));
  RunResult run;
  // A child that did not exit normally becomes -1, which matches none of the statuses the tests
  // expect (0, 1 and 2), so it cannot pass for a proper refusal.
  run.status = done.exited ? done.exitCode : -1;
  run.out = done.out;
  run.err = done.err;
  return run;
}

TEST(SpaSave, WriteThenDumpShowsEveryFieldInRecordOrder) {
  ScratchDir dir;
  const std::string file = (dir.path() / "PlayerData.dat").string();
  // 3000000000 is above the int32 maximum of 2147483647, so a currency narrowed to 32 bits on the
  // way would come back changed. The negative time checks the sign in the same way.
  const RunResult write = SpaSave(dir, {"write", file, "SoftCurrency=3000000000", "CurrentLevel=7",
                                  "RateUsData.RateUsLevels=3", "RateUsData.LastCancelTime=-5", "TutorialIsDone=1",
                                  "VibroDisabled=1"});
  ASSERT_EQ(write.status, 0) << write.err;
  EXPECT_EQ(fs::file_size(file), 545u);

  // The game's own reader sees what was written.
  Profile::PlayerData loaded;
  // Load answers with an error text, and the empty string means success.
  ASSERT_EQ(Profile::SaveFile::Load(file, Profile::BinaryRecordSerializer{}, loaded), "");
  EXPECT_EQ(loaded.SoftCurrency, 3000000000LL);
  EXPECT_EQ(loaded.RateUsData.LastCancelTime, -5);

  const RunResult dump = SpaSave(dir, {"dump", file});
  ASSERT_EQ(dump.status, 0) << dump.err;
  // The whole text is compared, so the order, the fields left at zero and the final newline count
  // too. The arguments above were given in another order, SoftCurrency before CurrentLevel, which
  // must not show here.
  EXPECT_EQ(dump.out,
            "Version=0\n"
            "CurrentLevel=7\n"
            "SoftCurrency=3000000000\n"
            "VibroDisabled=1\n"
            "SoundDisabled=0\n"
            "RateUsData.RateUsDeniedCompletely=0\n"
            "RateUsData.RateUsFirstCancel=0\n"
            "RateUsData.RateUsSecondCancel=0\n"
            "RateUsData.RateUsLevels=3\n"
            "RateUsData.RateUsSessionsPlayed=0\n"
            "RateUsData.LastCancelTime=-5\n"
            "TotalSessionsPlayed=0\n"
            "TutorialIsDone=1\n"
            "TutorialStep=0\n"
            "UnlockedSeatsIndex=0\n"
            "UnlockedTablesIndex=0\n");
}

TEST(SpaSave, FileTheGameCannotLoadFailsWithTheLoadMessage) {
  ScratchDir dir;
  const fs::path shortFile = dir.path() / "short.dat";
  {
    const std::vector<std::uint8_t> full = Profile::BinaryRecordSerializer{}.Serialize(Profile::PlayerData{});
    // Keeps only the first 10 bytes of a valid record. The stream is a temporary, closed at the
    // end of this statement, so the bytes are on disk before the tool opens the file.
    std::ofstream(shortFile, std::ios::binary).write(reinterpret_cast<const char*>(full.data()), 10);
  }
  struct Case {
    fs::path file;
    const char* message;
  };
  for (const Case& c : {Case{shortFile, "stream ends inside"}, Case{dir.path() / "missing.dat", "cannot open"}}) {
    const RunResult dump = SpaSave(dir, {"dump", c.file.string()});
    EXPECT_EQ(dump.status, 1) << c.file;
    // A failed load must leave standard output empty, so a caller that reads it never takes half a
    // record for a dump.
    EXPECT_EQ(dump.out, "");
    EXPECT_NE(dump.err.find(c.message), std::string::npos) << dump.err;
  }
}

TEST(SpaSave, BadFieldOrValueIsRefusedWithExitTwoAndNoFile) {
  struct Case {
    const char* assignment;
    const char* message;
  };
  // The two long numbers lie one step outside their types: 2147483648 is the int32 maximum plus
  // one, and -9223372036854775809 is the int64 minimum minus one.
  const Case cases[] = {
      {"Bogus=1", "unknown field 'Bogus'"},
      {"RateUsLevels=1", "unknown field"},  // nested fields need their record's name
      {"CurrentLevel=abc", "not a whole number"},
      {"CurrentLevel=12x", "not a whole number"},
      {"CurrentLevel=", "not a whole number"},
      {"CurrentLevel=2147483648", "out of range for int32"},
      {"RateUsData.LastCancelTime=-9223372036854775809", "out of range for int64"},
      {"TutorialIsDone=2", "not a bool"},
      {"SoundDisabled=true", "not a bool"},
      {"TutorialStep", "not Name=value"},
  };
  for (const Case& c : cases) {
    // A new directory for each case, so a file left by one case cannot make the next one's check
    // for a missing file fail.
    ScratchDir dir;
    const fs::path file = dir.path() / "PlayerData.dat";
    // The valid assignment comes first, so a tool that wrote the file as it went along would leave
    // one behind. The bad one must stop the write as a whole.
    const RunResult run = SpaSave(dir, {"write", file.string(), "CurrentLevel=1", c.assignment});
    EXPECT_EQ(run.status, 2) << c.assignment;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.assignment << ": " << run.err;
    EXPECT_FALSE(fs::exists(file)) << c.assignment;
  }
}

TEST(SpaSave, HelpPrintsUsageAndWrongUsageExitsTwo) {
  ScratchDir dir;
  const RunResult help = SpaSave(dir, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("spa-save dump FILE"), std::string::npos) << help.out;
  // An unknown command gets the usage on the error stream with status 2, whereas help that was
  // asked for goes to standard output with status 0.
  const RunResult wrong = SpaSave(dir, {"frobnicate"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.err.find("usage:"), std::string::npos) << wrong.err;
}

}  // namespace
