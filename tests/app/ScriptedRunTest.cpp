// Scripted and self-played runs of the real program, headless.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/ChildProcess.h"

namespace {

using spa_test::ChildProcess;
using spa_test::ReadWhole;
using spa_test::ScratchDir;
using spa_test::SpaBinary;

// The text is written by its size and in binary mode, so NUL and 0xFF bytes reach the file
// unchanged. The temporary stream closes at the end of the statement, so the file is complete
// before a child process is started on it. An ofstream creates no directories: the parent of the
// path has to exist already.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Serves the first visitor: tap it (through its seat), then the plain table.
const char* kServeScript =
    "# serve the first visitor\n"
    "0.5 tap @Play\n"
    "9.0 tap @Seat 1\n"
    "9.5 tap @Table 1\n";

}  // namespace

// Runs the program twice with the same arguments except for the data directory, then compares the
// two saves as raw bytes, so a value taken from the clock or from unseeded randomness would show
// if it reached the save.
TEST(ScriptedRun, TheSameSeedAndScriptWriteTheSameSaveFileByteForByte) {
  ScratchDir scratch;
  WriteFile(scratch.path() / "serve.txt", kServeScript);
  std::string saves[2];
  for (int run = 0; run < 2; ++run) {
    // A directory for each run makes the second one start from nothing as well; in a shared one it
    // would continue from the first run's save and the files could differ for that reason alone.
    std::filesystem::path data = scratch.path() / ("run" + std::to_string(run));
    // The last tap comes at 9.5 s, which leaves about 30 simulated seconds for the visitor to be
    // served and to pay.
    ChildProcess child(SpaBinary(), {"--headless", "--seconds", "40", "--seed", "42", "--data-dir", data.string(),
                                     "--script", (scratch.path() / "serve.txt").string()});
    ASSERT_TRUE(child.started());
    auto result = child.Wait(std::chrono::seconds(60));
    ASSERT_TRUE(result.exited) << result.err;
    ASSERT_EQ(result.exitCode, 0) << result.err;
    saves[run] = ReadWhole(data / "Data" / "PlayerData.dat");
  }
  // This has to stay an ASSERT: the loop below reads offsets 341 to 348 and must not run on a
  // shorter file.
  ASSERT_EQ(saves[0].size(), 545u);
  EXPECT_EQ(saves[0], saves[1]);
  // The served visitor paid: the balance (offset 341, 8 bytes) is not zero.
  std::int64_t balance = 0;
  // The number is stored lowest byte first, so the loop goes from offset 348 down to 341. Bytes
  // 0x2C, 0x01 and then zeros give 1 * 256 + 44 = 300. The cast matters where char is signed: 0xC8
  // would otherwise add -56 instead of 200.
  for (int i = 7; i >= 0; --i) balance = balance * 256 + static_cast<unsigned char>(saves[0][341 + i]);
  EXPECT_GT(balance, 40);
}

TEST(ScriptedRun, AScriptLineThatCannotBeReadStopsBeforeTheFirstFrame) {
  ScratchDir scratch;
  WriteFile(scratch.path() / "bad.txt", "1 tap @Seat 1\n\nsoon tap 3 4\n");
  ChildProcess child(SpaBinary(), {"--headless", "--frames", "5", "--data-dir", (scratch.path() / "d").string(),
                                   "--script", (scratch.path() / "bad.txt").string()});
  auto result = child.Wait(std::chrono::seconds(30));
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("bad.txt:3:"), std::string::npos) << result.err;
  // The missing save file stands as the evidence that the script is read completely before the
  // game starts: the good first line must not have been played.
  EXPECT_FALSE(std::filesystem::exists(scratch.path() / "d" / "Data" / "PlayerData.dat")) << "no frame ran";
}

TEST(ScriptedRun, AutoplayWithAReportSummarisesTheRun) {
  ScratchDir scratch;
  std::filesystem::path report = scratch.path() / "report.json";
  // 300 simulated seconds have to fit into the 60 real seconds that Wait allows, so a headless run
  // must go at least five times faster than real time.
  ChildProcess child(SpaBinary(), {"--headless", "--seconds", "300", "--seed", "3", "--autoplay", "--data-dir",
                                   (scratch.path() / "d").string(), "--report", report.string()});
  auto result = child.Wait(std::chrono::seconds(60));
  ASSERT_TRUE(result.exited);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  auto j = nlohmann::json::parse(ReadWhole(report));
  EXPECT_NEAR(j["simulatedSeconds"].get<double>(), 300.0, 0.1);
  EXPECT_GT(j["visitorsServed"].get<int>(), 10);
  EXPECT_GT(j["placesBought"].get<int>(), 0);
  // This holds only because the data directory is new and the balance starts at zero.
  // ARestartKeepsWhatWasBought has to add the earlier balance to the same sum.
  EXPECT_EQ(j["coinsEarned"].get<std::int64_t>() - j["coinsSpent"].get<std::int64_t>(),
            j["finalBalance"].get<std::int64_t>());
  EXPECT_EQ(j["purchases"].size(), j["placesBought"].get<std::size_t>());
  // The shipped layouts loop: three of them.
  EXPECT_EQ(j["levels"].size(), j["levelsFinished"].get<std::size_t>());
  // The index wraps with the number of finished levels: two finished show index 2, three show 0
  // again and four show 1. Adding or removing a shipped layout changes the divisor.
  EXPECT_EQ(j["levelShown"].get<std::size_t>(), j["levelsFinished"].get<std::size_t>() % 3);
}

TEST(ScriptedRun, ValidateListsEveryProblemAndExitsOne) {
  ScratchDir scratch;
  // The expected position 3:17 is counted from this text: two spaces, the quoted key in columns 3
  // to 14, a colon, a space, then the minus sign in column 17. Changing the layout of the string
  // moves it. The absent floor has no place of its own and is reported at 1:1, where the object
  // opens.
  WriteFile(scratch.path() / "broken.json", "{\n  \"name\": \"x\",\n  \"levelPrice\": -5\n}\n");
  std::string good = std::string(SPA_TEST_SOURCE_DIR) + "/content/levels/01-morning-dew.json";
  // The good file is validated alone first, so that the exit code 1 of the second call can only
  // come from the broken one.
  ChildProcess ok(SpaBinary(), {"--validate", good});
  auto okResult = ok.Wait(std::chrono::seconds(30));
  EXPECT_EQ(okResult.exitCode, 0) << okResult.out;
  ChildProcess bad(SpaBinary(), {"--validate", good, (scratch.path() / "broken.json").string()});
  auto badResult = bad.Wait(std::chrono::seconds(30));
  EXPECT_EQ(badResult.exitCode, 1);
  EXPECT_NE(badResult.out.find("broken.json:3:17: levelPrice:"), std::string::npos) << badResult.out;
  EXPECT_NE(badResult.out.find("broken.json:1:1: floor: missing required field"), std::string::npos);
}

TEST(ScriptedRun, ARestartKeepsWhatWasBought) {
  ScratchDir scratch;
  std::string data = (scratch.path() / "d").string();
  // Both calls share the data directory and differ in length and report file. The lambda returns a
  // value, so it uses EXPECT: a failing ASSERT would need a plain return.
  auto run = [&](const std::string& seconds, const std::string& report) {
    ChildProcess child(SpaBinary(), {"--headless", "--seconds", seconds, "--seed", "5", "--autoplay", "--data-dir",
                                     data, "--report", report});
    auto result = child.Wait(std::chrono::seconds(60));
    EXPECT_TRUE(result.exited && result.exitCode == 0) << result.err;
    return nlohmann::json::parse(ReadWhole(report));
  };
  auto first = run("120", (scratch.path() / "first.json").string());
  // With nothing bought in the first run the comparison of purchases below would pass without
  // comparing anything.
  ASSERT_GT(first["placesBought"].get<int>(), 1);
  std::string save = ReadWhole(scratch.path() / "d" / "Data" / "PlayerData.dat");
  ASSERT_EQ(save.size(), 545u);
  // Two single bytes are added as unsigned values, so the sum must be at least 3; 1 and 1 would
  // not be enough.
  EXPECT_GT(static_cast<unsigned char>(save[536]) + static_cast<unsigned char>(save[540]), 2) << "counts saved";

  // This run must follow the first, since it starts from the save left in the shared directory. It
  // needs a report path of its own because both reports are compared.
  auto second = run("30", (scratch.path() / "second.json").string());
  for (const auto& bought : first["purchases"])
    for (const auto& again : second["purchases"])
      EXPECT_NE(bought["name"], again["name"]) << "bought twice: the restart forgot it";
  // If the first run ended on 70 and the second earned 100 and spent 120, it must end on 50. A run
  // that had lost the old balance would not add up.
  EXPECT_EQ(second["coinsEarned"].get<std::int64_t>() + first["finalBalance"].get<std::int64_t>() -
                second["coinsSpent"].get<std::int64_t>(),
            second["finalBalance"].get<std::int64_t>())
      << "the balance carried over";
}

TEST(ScriptedRun, ThirtyAutoplayedMinutesFromAFreshDataDirectoryFinishTheTutorial) {
  ScratchDir scratch;
  const std::filesystem::path data = scratch.path() / "d";
  ChildProcess game(SpaBinary(), {"--headless", "--seconds", "1800", "--seed", "5", "--autoplay", "--data-dir",
                                  data.string()});
  const auto played = game.Wait(std::chrono::seconds(120));
  ASSERT_TRUE(played.exited && played.exitCode == 0) << played.err;
  // The dump tool is looked up beside the game's binary, so both have to be built into the same
  // directory.
  ChildProcess dump(std::filesystem::path(SpaBinary()).parent_path() / "spa-save",
                    {"dump", (data / "Data" / "PlayerData.dat").string()});
  const auto fields = dump.Wait(std::chrono::seconds(30));
  ASSERT_TRUE(fields.exited && fields.exitCode == 0) << fields.err;
  EXPECT_NE(fields.out.find("TutorialIsDone=1\n"), std::string::npos) << fields.out;
  // The newline in the searched text makes the value exact: without it, a step of 30 would match
  // as well.
  EXPECT_NE(fields.out.find("TutorialStep=3\n"), std::string::npos) << fields.out;
}

// Names read from a script reach the log; their bytes must not reach the
// terminal raw.
TEST(ScriptedRun, BytesOfAScriptThatAreNoTextAreEscapedInWhatTheGameSays) {
  ScratchDir scratch;
  struct Case {
    std::string script;
    std::string says;  // on stderr
  };
  // The lengths are given because a string built from the bare literal would end at the NUL. The
  // first line counts 18 bytes and the second 21, newline included; they must be recounted
  // whenever the text changes.
  const Case cases[] = {
      {std::string("0.2 tap @Se\0at\xFF 1\n", 18), "no object named \"Se\\x00at\\xFF 1\""},
      {std::string("0.2 debug Add\0Coins\xFF\n", 21), "\"Add\\x00Coins\\xFF\" is not a debug action"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    WriteFile(scratch.path() / "odd.txt", c.script);
    ChildProcess child(SpaBinary(), {"--headless", "--seconds", "1", "--data-dir", (scratch.path() / "d").string(),
                                     "--script", (scratch.path() / "odd.txt").string()});
    auto result = child.Wait(std::chrono::seconds(30));
    ASSERT_TRUE(result.exited);
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    // Finding the escaped form does not rule out that the raw bytes were also printed somewhere
    // else, so the whole of stderr is searched for them.
    EXPECT_EQ(result.err.find('\0'), std::string::npos);
    EXPECT_EQ(result.err.find('\xFF'), std::string::npos);
  }
}

// Reduced motion changes what is drawn, never what happens: the same seed and
// taps (the settings panel, the rate-us prompt, a served visitor, the win
// screen's shower) give the same save and the same run with it on and off.
TEST(ScriptedRun, ReducedMotionLeavesTheSaveAndTheRunAsTheyAre) {
  ScratchDir scratch;
  std::string script = std::string(kServeScript) +
                       "11.0 tap @Settings\n12.0 tap @RateUs\n14.0 tap @RateCancel\n";
  // Twenty steps at 15.00, 15.05 and so on up to 15.95 s fill the level, and the tap on Continue
  // at 18.0 s leaves the win screen two seconds to appear.
  for (int i = 0; i < 20; ++i) script += std::to_string(15.0 + 0.05 * i) + " debug IncrementLevelProgress\n";
  script += "18.0 tap @Continue\n";
  WriteFile(scratch.path() / "taps.txt", script);
  std::string saves[2];
  std::string reports[2];
  for (int reduced = 0; reduced < 2; ++reduced) {
    const std::filesystem::path data = scratch.path() / ("motion" + std::to_string(reduced));
    // The settings file must be there before the program starts, and WriteFile cannot create the
    // directories above it.
    std::filesystem::create_directories(data / "Data");
    WriteFile(data / "Data" / "settings.txt", "ReducedMotion=" + std::to_string(reduced) + "\n");
    ChildProcess child(SpaBinary(), {"--headless", "--seconds", "30", "--seed", "42", "--data-dir",
                                     data.string(), "--script", (scratch.path() / "taps.txt").string(), "--report",
                                     (data / "report.json").string()});
    auto result = child.Wait(std::chrono::seconds(60));
    ASSERT_TRUE(result.exited) << result.err;
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // A tap that missed would miss in both runs, and the comparisons below would still pass while
    // covering less.
    EXPECT_EQ(result.err.find("tap skipped"), std::string::npos) << "every tap found its button:\n" << result.err;
    saves[reduced] = ReadWhole(data / "Data" / "PlayerData.dat");
    reports[reduced] = ReadWhole(data / "report.json");
  }
  ASSERT_EQ(saves[0].size(), 545u);
  EXPECT_EQ(saves[1], saves[0]);
  EXPECT_EQ(reports[1], reports[0]);
  // Equal reports alone could come from two runs that both stopped short of the win screen, so one
  // report is also checked for its reward.
  EXPECT_NE(reports[0].find("\"winRewards\": 50"), std::string::npos) << "the run reached the win screen:\n"
                                                                      << reports[0];
}
