// The local event log as the tracker feeds it: one JSON line per report in
// <data dir>/analytics.jsonl under the senders' keys, rotation to
// analytics.jsonl.1 before the file would pass its size, and a file that
// cannot be written costing only a logged error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsTracker.h"
#include "analytics/LocalEventLog.h"
#include "data/Hub.h"
#include "debug/DebugOptions.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/frame/Runtime.h"
#include "profile/PlayerProfile.h"
#include "support/FileSizeLimit.h"
#include "support/ScratchDir.h"
#include "support/SpaWorld.h"

using Analytics::LocalEventLog;

namespace {

using spa_test::FileSizeLimit;

// Fires the Data::Hub signals that the analytics listen to, then reads analytics.jsonl back from
// disk and checks its lines. The EventLogTest fixture wires a tracker to one log over a scratch
// directory, and its PlayOneLevel produces one start and one finish report per call. The last two
// tests boot a whole SpaWorld instead and read the file from that world's data directory. Both
// kinds read through Lines, which itself fails the running test on a line that is not whole JSON.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // With exceptions turned off, a bad line parses to a discarded value instead of throwing, so
    // the check below can quote its text and the remaining lines are still read.
    lines.push_back(nlohmann::json::parse(line, nullptr, false));
    EXPECT_FALSE(lines.back().is_discarded()) << "not JSON: " << line;
  }
  return lines;
}

std::set<std::string> Keys(const nlohmann::json& line) {
  std::set<std::string> keys;
  for (const auto& item : line.items()) keys.insert(item.key());
  return keys;
}

struct EventLogTest : ::testing::Test {
  spa_test::ScratchDir scratch;
  // Initialized from scratch, so it must stay declared after it.
  const std::filesystem::path dir = scratch.path();
  LocalEventLog* log = nullptr;

  void SetUp() override {
    // The path is set before either component is created, so neither can pick up another data
    // directory.
    engine::Application::SetPersistentDataPath(dir.string());
    engine::SceneObject* o = engine::Scene::Current().CreateObject("Analytics");
    auto* tracker = o->AddComponent<Analytics::AnalyticsTracker>();
    // The object's name is part of the error text that the unwritable-log test expects, so
    // renaming it here breaks that test.
    log = engine::Scene::Current().CreateObject("Local Event Log", o)->AddComponent<LocalEventLog>();
    tracker->_analytics.emplace_back(log);
  }

  // Four signals give two lines, level_start and level_finish. The metadata is the same on each
  // call, so level_number stays "2" while level_count goes up by one per call.
  static void PlayOneLevel() {
    SignalExt::Fire(Data::Hub::LoadLevel);
    SignalExt::Fire(Data::Hub::LevelGenerationCompleted, Data::Levels::LevelMetaData{1, 1, nullptr});
    SignalExt::Fire(Data::Hub::LevelProgressChanged, 0.555f);
    SignalExt::Fire(Data::Hub::LevelFailed);
  }
};

TEST_F(EventLogTest, EachReportIsOneJsonLineUnderTheSendersKeys) {
  PlayOneLevel();
  SignalExt::Fire(Data::Hub::TrackRateUs, Data::Analytics::RateUsTrackData{"auto_condition_met", 0});
  const auto lines = Lines(dir / "analytics.jsonl");
  // Stops the test here when the count is wrong, because the indexing below would run past the end
  // of the vector.
  ASSERT_EQ(lines.size(), 3u);

  EXPECT_EQ(lines[0]["event"], "level_start");
  EXPECT_EQ(Keys(lines[0]), (std::set<std::string>{"event", "level_number", "level_count"}))
      << "empty fields are left out, not written as empty strings";
  EXPECT_EQ(lines[0]["level_number"], "2");
  EXPECT_EQ(lines[0]["level_count"], "1");

  EXPECT_EQ(lines[1]["event"], "level_finish");
  EXPECT_EQ(Keys(lines[1]),
            (std::set<std::string>{"event", "level_number", "level_count", "result", "time", "progress"}));
  EXPECT_EQ(lines[1]["result"], "fail");
  // The 0.555 fired by PlayOneLevel is 55.5 percent and is written rounded, as 56; cutting off the
  // fraction would give 55.
  EXPECT_EQ(lines[1]["progress"], "56");
  EXPECT_EQ(lines[1]["time"], "0");

  EXPECT_EQ(lines[2]["event"], "rate_us");
  EXPECT_EQ(lines[2]["show_reason"], "auto_condition_met");
  // A zero result is still written, and as a JSON number, unlike the level fields, which are
  // strings.
  EXPECT_EQ(lines[2]["rate_result"], 0);
}

TEST_F(EventLogTest, TheFileMovesAsideBeforeItWouldPassItsSize) {
  // The eight lines must pass 400 bytes to force a move, yet fit into two files of 400 bytes each.
  // Longer lines or more levels could upset the sequence check below.
  log->maxBytes = 400;
  for (int i = 0; i < 4; ++i) PlayOneLevel();  // 8 lines of about 100 bytes
  const auto current = dir / "analytics.jsonl";
  const auto rotated = dir / "analytics.jsonl.1";
  // file_size throws on a missing file, so a move that never happened has to end the test here.
  ASSERT_TRUE(std::filesystem::exists(rotated));
  EXPECT_LE(std::filesystem::file_size(current), 400u);
  EXPECT_LE(std::filesystem::file_size(rotated), 400u);
  const auto older = Lines(rotated);
  const auto newer = Lines(current);
  ASSERT_FALSE(older.empty());
  ASSERT_FALSE(newer.empty());
  // Nothing is lost or split across the move: read in order, the two files
  // hold each level's start and finish, levels 1 to 4.
  std::vector<std::string> sequence;
  // The rotated file holds the earlier lines and so is read first. Lines are told apart by
  // level_count, since level_number is the same in each.
  for (const auto* part : {&older, &newer})
    for (const auto& line : *part) sequence.push_back(line["event"].get<std::string>() + " " + line["level_count"].get<std::string>());
  EXPECT_EQ(sequence, (std::vector<std::string>{"level_start 1", "level_finish 1", "level_start 2", "level_finish 2",
                                                "level_start 3", "level_finish 3", "level_start 4", "level_finish 4"}));
}

TEST_F(EventLogTest, AnUnwritableLogIsAnErrorLineAndTheGameGoesOn) {
  // A directory cannot be opened for writing even by root, whereas removed write permission would
  // not stop a test run as root.
  std::filesystem::create_directory(dir / "analytics.jsonl");  // a directory where the file should be
  engine::LogCapture capture;
  PlayOneLevel();
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u) << "one per report: the start and the finish";
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Failed to SendLevelStart to Local Event Log"));
  EXPECT_EQ(Profile::PlayerProfile::TotalSessionsPlayed(), 1) << "the counters are kept regardless";
}

TEST_F(EventLogTest, AWriteCutShortIsCutBackAndTheNextLineStandsAlone) {
  const auto file = dir / "analytics.jsonl";
  PlayOneLevel();
  // The size after one good level is both the base of the limit and the size the file must return
  // to.
  const auto whole = std::filesystem::file_size(file);
  {
    // Twenty bytes hold neither report: {"event":"level_start" alone is 22 characters. Both writes
    // of the next level therefore fail, giving the two errors, and the limit must end with this
    // block so that the third level can be written.
    FileSizeLimit full(whole + 20);  // room for a part of the next line only
    engine::LogCapture capture;
    PlayOneLevel();
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u);
    EXPECT_EQ(std::filesystem::file_size(file), whole) << "the part that fitted was cut back";
  }
  PlayOneLevel();
  const auto lines = Lines(file);  // fails on any line that is not whole JSON
  // Two lines come from the first level and two from the third; the second level left none.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2]["event"], "level_start");
  // The count is 3, not 2, because the level whose lines were lost was still counted.
  EXPECT_EQ(lines[2]["level_count"], "3");
}

TEST_F(EventLogTest, AnUnfinishedLastLineLeftByACrashIsDroppedAtStart) {
  const auto file = dir / "analytics.jsonl";
  const std::string kept = R"({"event":"level_start","level_count":"1"})" "\n";
  // The temporary stream closes at the end of this statement, so the bytes are on file before the
  // frame runs. Binary mode keeps the file's size comparable with kept.size().
  std::ofstream(file, std::ios::binary) << kept << R"({"event":"level_fin)";
  engine::LogCapture capture;
  engine::Runtime::Get().RunFrame(0.1f);  // starts the log
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Dropped an unfinished last line"));
  EXPECT_EQ(std::filesystem::file_size(file), kept.size());
  PlayOneLevel();
  // The kept line plus the new level's two; a leftover fragment would have merged with the new
  // start line and failed to parse.
  ASSERT_EQ(Lines(file).size(), 3u);
}

}  // namespace

namespace {

// No signal is fired by hand here: booting and a single frame must produce exactly one line.
TEST(EventLogInTheGame, ABootedGameCountsItsSessionAndLogsTheLevelStart) {
  testing_support::SpaWorld world({testing_support::SmallLevelJson()});
  world.RunFrame();
  EXPECT_EQ(Profile::PlayerProfile::TotalSessionsPlayed(), 1);
  const auto lines = Lines(std::filesystem::path(world.DataDir()) / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "level_start");
  EXPECT_EQ(lines[0]["level_number"], "1");
  EXPECT_EQ(lines[0]["level_count"], "1");
  EXPECT_EQ(lines[0]["level_name"], "Test Spa");
}

// The debug tools complete a level in steps; the win line reports the whole
// level, and the level started by Continue is named after the layout still
// on screen, not after the next level's data.
TEST(EventLogInTheGame, ADebugWinLogsFullProgressAndTheNextStartNamesTheLayoutOnScreen) {
  std::string second = testing_support::SmallLevelJson();
  // The second level differs from the first only in its name, so level_name shows which layout was
  // reported. If the name were not found, replace would throw.
  second.replace(second.find("Test Spa"), 8, "Next Spa");
  testing_support::SpaWorld world({testing_support::SmallLevelJson(), second});
  // Takes one debug step per frame until the tool allows no more, which wins the level.
  while (Debug::DebugOptions::CanIncrementLevelProgress()) {
    Debug::DebugOptions::IncrementLevelProgress();
    world.RunFrame();
  }
  world.RunSeconds(0.5f);
  world.Press("Continue");
  world.RunSeconds(2.5f);
  const auto lines = Lines(std::filesystem::path(world.DataDir()) / "analytics.jsonl");
  // The start at boot, the win, and the start that follows Continue.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1]["event"], "level_finish");
  EXPECT_EQ(lines[1]["result"], "win");
  EXPECT_EQ(lines[1]["progress"], "100");
  EXPECT_EQ(lines[2]["event"], "level_start");
  EXPECT_EQ(lines[2]["level_number"], "2") << "the counter moved on";
  EXPECT_EQ(lines[2]["level_name"], "Test Spa") << "the layout did not";
}

}  // namespace
