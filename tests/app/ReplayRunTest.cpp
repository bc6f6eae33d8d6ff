// Recording a run of the real program and playing it back, headless.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "app/ChildProcess.h"

namespace {

using spa_test::ChildProcess;
using spa_test::ReadWhole;
using spa_test::ScratchDir;
using spa_test::SpaBinary;

spa_test::ChildResult RunSpa(const std::vector<std::string>& args) {
  ChildProcess child(SpaBinary(), args);
  return child.Wait(std::chrono::seconds(120));
}

std::filesystem::path SaveIn(const std::filesystem::path& data) { return data / "Data" / "PlayerData.dat"; }

// A replay recorded by autoplay from a save a first run left, so that the
// starting save, the taps and the checks all have something to carry.
struct Recorded {
  ScratchDir scratch;
  std::filesystem::path data = scratch.path() / "recorded";
  std::filesystem::path replay = scratch.path() / "r.txt";
  std::string log;
  Recorded() {
    auto first = RunSpa({"--headless", "--seed", "4", "--autoplay", "--seconds", "60", "--data-dir", data.string()});
    log = first.err;
    if (first.exitCode != 0) return;
    // Visitors wait twice as long with relaxed patience: the replay must
    // carry the settings file too, or its run would part at once.
    std::ofstream(data / "Data" / "settings.txt") << "RelaxedPatience=1\n";
    auto recorded = RunSpa({"--headless", "--seed", "5", "--autoplay", "--seconds", "300", "--data-dir",
                            data.string(), "--record", replay.string()});
    log += recorded.err;
  }
};

}  // namespace

TEST(ReplayRun, ARecordedRunPlaysBackIdenticalToTheSameSaveAndAnEditedTapNamesTheFrameWhereItParts) {
  Recorded rec;
  ASSERT_TRUE(std::filesystem::exists(rec.replay)) << rec.log;
  const std::string text = ReadWhole(rec.replay);
  EXPECT_EQ(text.find("# start-save none"), std::string::npos) << "it started from the first run's save";
  EXPECT_EQ(text.find("# start-settings none"), std::string::npos) << "and from its settings";
  EXPECT_NE(text.find("# end 18000 "), std::string::npos);

  const auto played = rec.scratch.path() / "played";
  auto back = RunSpa({"--headless", "--replay", rec.replay.string(), "--data-dir", played.string()});
  EXPECT_EQ(back.exitCode, 0) << back.out << back.err;
  EXPECT_NE(back.out.find("replay: identical"), std::string::npos) << back.out;
  const std::string save = ReadWhole(SaveIn(rec.data));
  ASSERT_EQ(save.size(), 545u);
  EXPECT_EQ(ReadWhole(SaveIn(played)), save) << "the replay writes the recorded run's save, byte for byte";

  // Send the third tap to an empty corner: the playback must say where the
  // runs part, not before that tap, and soon after it (a visitor tapped
  // there would have walked within a couple of seconds).
  std::istringstream lines(text);
  std::ostringstream edited;
  std::string line;
  int taps = 0;
  long tapFrame = 0;
  const std::regex tapLine(R"(^(\S+) tap (\S+) (\S+) frame (\d+)$)");
  while (std::getline(lines, line)) {
    std::smatch m;
    if (std::regex_match(line, m, tapLine) && ++taps == 3) {
      tapFrame = std::stol(m[4]);
      line = m[1].str() + " tap 1075 5 frame " + m[4].str();
    }
    edited << line << '\n';
  }
  ASSERT_GT(tapFrame, 0) << text.substr(0, 2000);
  std::ofstream(rec.scratch.path() / "edited.txt") << edited.str();
  auto parted = RunSpa({"--headless", "--replay", (rec.scratch.path() / "edited.txt").string(), "--data-dir",
                        (rec.scratch.path() / "parted").string()});
  EXPECT_EQ(parted.exitCode, 4) << parted.out << parted.err;
  std::smatch m;
  const std::regex differs(R"(replay: differs from frame (\d+))");
  ASSERT_TRUE(std::regex_search(parted.out, m, differs)) << parted.out;
  const long named = std::stol(m[1]);
  EXPECT_GE(named, tapFrame);
  EXPECT_LT(named, tapFrame + 120) << "the tap was at frame " << tapFrame;
}

TEST(ReplayRun, AReplayNeverReplacesAPlayersSaveAndWarnsOfAnotherGameVersion) {
  Recorded rec;
  ASSERT_TRUE(std::filesystem::exists(rec.replay)) << rec.log;
  // A directory that holds another save is refused, and the save stays.
  const auto other = rec.scratch.path() / "other";
  ASSERT_EQ(RunSpa({"--headless", "--seed", "9", "--frames", "30", "--data-dir", other.string()}).exitCode, 0);
  const std::string before = ReadWhole(SaveIn(other));
  auto refused = RunSpa({"--headless", "--replay", rec.replay.string(), "--data-dir", other.string()});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.err.find("holds a save of its own"), std::string::npos) << refused.err;
  EXPECT_EQ(ReadWhole(SaveIn(other)), before);

  // Recorded by another version: a warning, and it still plays.
  std::string text = ReadWhole(rec.replay);
  const auto at = text.find("# game ");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, text.find('\n', at) - at, "# game 0.0.1-elsewhere");
  std::ofstream(rec.scratch.path() / "old.txt") << text;
  auto warned = RunSpa({"--headless", "--replay", (rec.scratch.path() / "old.txt").string(), "--data-dir",
                        (rec.scratch.path() / "warned").string()});
  EXPECT_NE(warned.err.find("was recorded by spa 0.0.1-elsewhere"), std::string::npos) << warned.err;
  EXPECT_NE(warned.out.find("replay: identical"), std::string::npos) << warned.out;

  // A damaged one stops before the first frame, with its line.
  std::ofstream(rec.scratch.path() / "bad.txt") << "# spa replay 1\n# seed 5\n1 tap 1 2 frame x\n";
  auto bad = RunSpa({"--headless", "--replay", (rec.scratch.path() / "bad.txt").string(), "--data-dir",
                     (rec.scratch.path() / "bad").string()});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("bad.txt:3:"), std::string::npos) << bad.err;
  EXPECT_FALSE(std::filesystem::exists(SaveIn(rec.scratch.path() / "bad")));
}

// --trace writes the state after every frame, exactly, so two machines' runs
// can be compared line by line: the same seed gives the same text, another
// seed does not, and a path that is no regular file is refused before play.
TEST(ReplayRun, TheTraceHoldsEveryFrameAndIsTheSameForTheSameSeed) {
  ScratchDir scratch;
  const auto trace = [&](const std::string& seed, const std::string& name) {
    const auto file = scratch.path() / (name + ".trace");
    auto run = RunSpa({"--headless", "--seed", seed, "--autoplay", "--seconds", "8", "--data-dir",
                       (scratch.path() / name).string(), "--trace", file.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return ReadWhole(file);
  };
  const std::string first = trace("3", "a");
  EXPECT_EQ(trace("3", "b"), first);
  EXPECT_NE(trace("4", "c"), first);

  std::istringstream lines(first);
  std::string line;
  long frames = 0;
  long visitorLines = 0;
  const std::regex hexPosition(R"( at (-?0x[0-9a-f.]+p[-+]\d+ ){3}facing )");
  while (std::getline(lines, line)) {
    if (line.rfind("frame ", 0) == 0) {
      EXPECT_EQ(line.rfind("frame " + std::to_string(++frames) + " ", 0), 0u) << line;
    } else if (line.find(" at ") != std::string::npos) {
      ++visitorLines;
      EXPECT_TRUE(std::regex_search(line, hexPosition)) << "positions in exact hexadecimal: " << line;
    }
  }
  EXPECT_EQ(frames, 480);
  EXPECT_GT(visitorLines, 0) << first.substr(0, 500);

  auto refused = RunSpa({"--headless", "--frames", "1", "--data-dir", (scratch.path() / "d").string(), "--trace",
                         scratch.path().string()});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.err.find("cannot write the trace"), std::string::npos) << refused.err;
}
