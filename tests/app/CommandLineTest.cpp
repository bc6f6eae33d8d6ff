// The command line as the player meets it: the real `spa` binary is run with
// fixed arguments and its exit status and messages are checked.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "app/ChildProcess.h"

namespace {

using spa_test::RunSpa;

// Starts the built game once per case through RunSpa and judges it only by exit status, stdout and
// stderr. Refused arguments, scripts and data directories must end in status 2 with a message on
// stderr, while --help and --version must succeed and answer on stdout. BadLine pairs one refused
// argument list with text its message has to contain. The binary is found through SPA_BIN_DIR, so
// that variable must be set before the tests run.
struct BadLine {
  std::vector<std::string> args;
  std::string named;  // what the message must name
};

TEST(CommandLine, RejectsBadFlagsWithStatusTwoNamingTheFlagAndPrintingUsage) {
  // Without the variable SpaBinary returns an empty path, and each case below would fail for that
  // reason instead of its own.
  ASSERT_FALSE(spa_test::SpaBinary().empty()) << "SPA_BIN_DIR is not set; run the tests through ctest";
  // The large numbers sit one past a limit: 18446744073709551616 is 2 to the 64th, and 2147483648
  // is one more than a signed 32-bit integer holds. In "--frames --headless" the second flag must
  // not be taken as the first one's value. Longer expected texts also pin the wording of the
  // message.
  const std::vector<BadLine> cases = {
      {{"--bogus"}, "--bogus"},
      {{"--headless", "--no-such-flag=3"}, "--no-such-flag"},
      {{"--frames"}, "--frames"},
      {{"--frames", "abc"}, "--frames"},
      {{"--frames", "-3"}, "--frames"},
      {{"--frames=5x"}, "--frames"},
      {{"--frames", "--headless"}, "--frames"},
      {{"--seconds", "soon"}, "--seconds"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "inf"}, "--seconds"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "18446744073709551616"}, "--seed"},
      {{"--seed", "0x10"}, "--seed"},
      {{"--data-dir"}, "--data-dir"},
      {{"--data-dir="}, "--data-dir"},
      {{"--headless=yes"}, "--headless"},
      {{"--mute=1"}, "--mute"},
      {{"--lang", "xx"}, "'xx' is not a language of the game (one of en de es fr pt_BR ru ja, or qps for the pseudo-locale)"},
      {{"--lang=DE"}, "--lang"},
      {{"--lang"}, "--lang"},
      {{"--gles=yes"}, "--gles"},
      {{"--levels"}, "--levels"},
      {{"--levels="}, "--levels"},
      {{"--level", "0"}, "--level: '0' is not a layout number (1 or more)"},
      {{"--level", "two"}, "--level: 'two' is not a layout number"},
      {{"--level=-1"}, "--level: '-1' is not"},
      {{"--level", "2147483648"}, "--level: '2147483648' is not"},
      {{"--level"}, "--level needs a value (N)"},
      {{"--level", "2", "--record", "r.replay"}, "--level cannot go with --record or --replay"},
      {{"stray"}, "stray"},
      {{"--headless", "--frames", "3", "--screenshot", "shot.png"}, "--screenshot needs a window"},
      {{"--screenshots", "frames"}, "--screenshots needs --frames N or --seconds S"},
      {{"--headless", "--frames", "3", "--screenshots", "frames"}, "--screenshots needs a window"},
      {{"--screenshots="}, "--screenshots"},
      {{"--headless", "--virtual-pad"}, "--virtual-pad needs a window"},
      {{"--trace-focus=1"}, "--trace-focus"},
  };
  for (const BadLine& c : cases) {
    // All cases share the same checks, so the trace adds the arguments to a failure to show which
    // case it was.
    SCOPED_TRACE(testing::PrintToString(c.args));
    const auto result = RunSpa(c.args);
    // The exit code means nothing unless the child exited by itself; a crash or time-out ends the
    // whole test, leaving later cases unrun.
    ASSERT_TRUE(result.exited) << "did not exit cleanly; stderr: " << result.err;
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("usage: spa"), std::string::npos) << result.err;
    // A headless game announces itself on stdout, so empty output also shows that play did not
    // begin.
    EXPECT_EQ(result.out, "");
  }
}

TEST(CommandLine, HelpPrintsUsageWithEveryFlagAndExitsZero) {
  const auto result = RunSpa({"--help"});
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  // These are matched as plain substrings, so spacing counts, as in the two blanks after the 3 of
  // the exit status list.
  for (const char* flag : {"usage: spa", "--headless", "--frames N", "--seconds S", "--data-dir DIR", "--seed N",
                           "--mute", "--help", "--version", "exit status:", "3  played, but the final save"}) {
    EXPECT_NE(result.out.find(flag), std::string::npos) << flag << " missing from:\n" << result.out;
  }
}

TEST(CommandLine, AScriptThatIsADirectoryIsRefusedBeforeAnythingRuns) {
  spa_test::ScratchDir scratch;
  // The scratch directory itself is passed as the script, while the data directory is a usable
  // path below it, so only the script can be the cause of the refusal.
  const auto result = RunSpa({"--headless", "--frames", "5", "--data-dir", (scratch.path() / "d").string(),
                              "--script", scratch.path().string()});
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find(scratch.path().string() + ": is a directory, not a tap script"), std::string::npos)
      << result.err;
  EXPECT_EQ(result.out, "");
}

TEST(CommandLine, VersionPrintsNameAndVersionAndExitsZero) {
  const auto result = RunSpa({"--version"});
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, 0);
  // regex_match has to cover the whole output: "spa 1.2.3" and one newline pass, while a missing
  // part or an extra line fails.
  EXPECT_TRUE(std::regex_match(result.out, std::regex("spa [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << result.out;
}

TEST(CommandLine, DataDirThatCannotBeCreatedIsAClearErrorWithStatusTwo) {
  spa_test::ScratchDir scratch;
  const auto blocker = scratch.path() / "a-file";
  std::ofstream(blocker) << "not a directory";
  // Two ways to fail: the path is itself a file, or its parent is one. Neither depends on
  // permissions, so the test also holds when run as root.
  for (const auto& dir : {blocker, blocker / "below"}) {
    SCOPED_TRACE(dir.string());
    const auto result = RunSpa({"--headless", "--frames", "1", "--data-dir", dir.string()});
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.exitCode, 2);
    // The message must give the full path as passed, so for the second case naming only the
    // blocking file is not enough.
    EXPECT_NE(result.err.find(dir.string()), std::string::npos) << result.err;
  }
}

}  // namespace
