// The desktop URL opener starts its program directly: whatever a URL holds
// reaches the program as one untouched argument, and what cannot be opened
// is refused or reported, never a crash.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ChildProcess.h"
#include "app/UrlOpener.h"
#include "engine/log/Log.h"

namespace {

struct UrlOpenerTest : ::testing::Test {
  spa_test::ScratchDir scratch;
  std::filesystem::path program;
  void SetUp() override {
    program = scratch.path() / "opener";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before a test starts it.
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.args\"\nexit \"${OPENER_STATUS:-0}\"\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  }
};

TEST_F(UrlOpenerTest, AUrlReachesTheProgramAsOneVerbatimArgument) {
  App::UrlOpener opener(program.string());
  // A shell given this text would run touch at the semicolon and create the file pwned.
  const std::string url = "market://details?id=a b;touch " + (scratch.path() / "pwned").string() +
                          " $(id) `id` 'q' \"dq\" && |";
  std::string error;
  ASSERT_TRUE(opener.Open(url, error)) << error;
  // The program runs as a separate process, so its .args file is read after WaitAll has reaped it.
  opener.WaitAll();
  EXPECT_EQ(opener.Running(), 0u);
  EXPECT_EQ(spa_test::ReadWhole(program.string() + ".args"), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(scratch.path() / "pwned")) << "something interpreted the URL";
}

TEST_F(UrlOpenerTest, RefusesWhatTheOpenerCouldMisreadAndReportsAMissingProgram) {
  struct Case {
    std::string url;
    std::string reason;
  };
  App::UrlOpener opener(program.string());
  for (const Case& c : {Case{"", "empty"}, Case{"--help", "option"}, Case{"https://x\n-y", "control"}}) {
    std::string error;
    EXPECT_FALSE(opener.Open(c.url, error)) << c.url;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  EXPECT_FALSE(std::filesystem::exists(program.string() + ".args")) << "nothing may start for a refused URL";

  App::UrlOpener missing((scratch.path() / "no-such-opener").string());
  std::string error;
  EXPECT_FALSE(missing.Open("https://example.org", error));
  EXPECT_NE(error.find("cannot start"), std::string::npos) << error;
}

TEST_F(UrlOpenerTest, AnOpenerThatFailsIsLoggedWhenItIsReaped) {
  // Set before Open because the script takes its exit status from the environment it inherits.
  setenv("OPENER_STATUS", "4", 1);
  engine::LogCapture log;
  {
    App::UrlOpener opener(program.string());
    std::string error;
    ASSERT_TRUE(opener.Open("https://example.org", error)) << error;
    opener.WaitAll();
  }
  unsetenv("OPENER_STATUS");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "exited with status 4"));
}

}  // namespace
