// Every language in the real window: the lobby, the settings panel, the
// rate-us prompt, the HUD, the win screen and the fail screen are drawn in
// each shipped language and in the pseudo-locale (every text 40% longer), at
// the player's text sizes 100% and 150%, and the screen layer reports no text
// it had to cut to fit its widget and no text, button or panel outside the
// screen's safe area.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/ChildProcess.h"

namespace {

// Lobby with the settings panel open over it, the rate-us prompt from the
// panel, then play, the win screen through the debug buttons (twenty presses
// of +5%), the next level and its fail screen.
std::string EveryScreenScript() {
  std::string script = "1.2 tap @Settings\n2.0 tap @RateUs\n3.6 tap @RateCancel\n4.0 tap @Play\n";
  for (int i = 0; i < 20; ++i) script += std::to_string(4.5 + 0.05 * i) + " tap @Level Progress Button\n";
  return script + "6.2 tap @Continue\n9.5 tap @Fail Level Button\n";
}

TEST(LanguageView, EveryScreenInEveryLanguageKeepsItsTextsInsideTheirWidgets) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "DISPLAY is unset: no X server to open the window on";
  ASSERT_FALSE(spa_test::SpaBinary().empty()) << "SPA_BIN_DIR is not set; run the tests through ctest";
  spa_test::ScratchDir scratch;
  std::ofstream(scratch.path() / "taps.txt") << EveryScreenScript();
  struct Run {
    std::string name;
    std::filesystem::path dir;
    std::unique_ptr<spa_test::ChildProcess> child;
  };
  for (const char* textSize : {"100", "150"}) {
    // Side by side (so none may rest when it loses the focus): each run is a
    // few seconds of the software rasterizer.
    std::vector<Run> runs;
    for (const char* language : {"en", "de", "es", "fr", "pt_BR", "ru", "ja", "qps"}) {
      const std::filesystem::path dir = scratch.path() / (std::string(language) + "-" + textSize);
      std::filesystem::create_directories(dir / "Data");
      std::ofstream(dir / "Data" / "settings.txt") << "TextSize=" << textSize << "\n";
      std::vector<std::string> args = {"--seed",     "42",         "--seconds", "10.2", "--lang",
                                       language,     "--debug",    "--window",  "540x960", "--run-in-background",
                                       "--data-dir", dir.string(), "--script",  (scratch.path() / "taps.txt").string(),
                                       "--report",   (dir / "report.json").string()};
      runs.push_back({std::string(language) + " at " + textSize + "%", dir,
                      std::make_unique<spa_test::ChildProcess>(spa_test::SpaBinary(), args)});
    }
    for (Run& run : runs) {
      SCOPED_TRACE(run.name);
      const auto result = run.child->Wait(std::chrono::seconds(120));
      ASSERT_TRUE(result.exited && result.exitCode == 0) << result.err;
      EXPECT_EQ(result.err.find("cut to fit its widget"), std::string::npos) << result.err;
      EXPECT_EQ(result.err.find("outside the safe area"), std::string::npos) << result.err;
      EXPECT_EQ(result.err.find("tap skipped"), std::string::npos) << "a screen was not reached:\n" << result.err;
      EXPECT_EQ(result.err.find("Languages::"), std::string::npos) << "the catalogue did not load:\n" << result.err;
      EXPECT_EQ(result.err.find("PlayerSettings::"), std::string::npos) << result.err;
      // The run reached the win screen (its reward was paid), the prompt and the fail screen.
      const std::string report = spa_test::ReadWhole(run.dir / "report.json");
      EXPECT_NE(report.find("\"winRewards\": 50"), std::string::npos) << report;
      const std::string analytics = spa_test::ReadWhole(run.dir / "analytics.jsonl");
      EXPECT_NE(analytics.find("\"rate_us\""), std::string::npos) << analytics;
      EXPECT_NE(analytics.find("\"result\":\"fail\""), std::string::npos) << analytics;
    }
  }
}

}  // namespace
