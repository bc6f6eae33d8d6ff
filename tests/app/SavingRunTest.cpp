// The real program and the real save file on disk: what a run of the game
// does with a save it cannot read, cannot open or cannot write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/ChildProcess.h"
#include "profile/BadSaveCopies.h"
#include "profile/BinaryRecordSerializer.h"
#include "profile/SaveFile.h"
#include "support/FileSizeLimit.h"

namespace {

namespace fs = std::filesystem;
using spa_test::FileSizeLimit;
using spa_test::ChildProcess;
using spa_test::ReadWhole;
using spa_test::ScratchDir;
using spa_test::SpaBinary;

// Starts the built game as a child process on a data directory inside a scratch directory, then
// judges the run by its exit code, its output and the bytes left on disk. The usual path is to put
// something at the save path, play a few frames, and read the save back. Exit code 0 goes with a
// clean end, 2 with a start that was refused, and the 3 held here with a run that played but could
// not write its final save or report. Runs without a frame limit must be ended by a signal, sent
// once the child has printed that it is running.
constexpr int kExitNotSaved = 3;

fs::path SavePathIn(const fs::path& dataDir) { return dataDir / "Data" / "PlayerData.dat"; }

// Level 2 with 5,000 coins, written by the save tool as a player's own file.
std::string WriteProgress(const fs::path& dataDir) {
  fs::create_directories(dataDir / "Data");
  // The tool is looked for beside the game binary, so both have to be built into the same
  // directory.
  ChildProcess tool(SpaBinary().parent_path() / "spa-save",
                    {"write", SavePathIn(dataDir).string(), "CurrentLevel=2", "SoftCurrency=5000"});
  const auto result = tool.Wait(std::chrono::seconds(30));
  // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
  // value: after a failure the caller goes on with whatever is on disk.
  EXPECT_TRUE(result.exited && result.exitCode == 0) << result.err;
  return ReadWhole(SavePathIn(dataDir));
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// a child process is started. An existing file is truncated first.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Reads through SaveFile and the record serializer instead of comparing bytes, so a check of one
// field also fails when the file does not load. A failed load is only recorded, and the caller
// still gets a record back.
Profile::PlayerData Load(const fs::path& file) {
  Profile::PlayerData d;
  EXPECT_EQ(Profile::SaveFile::Load(file.string(), Profile::BinaryRecordSerializer{}, d), "");
  return d;
}

std::vector<std::string> BadSaveCopiesBeside(const fs::path& save) { return Profile::BadSaveCopies::List(save.string()); }

// The 30 frames end the run by themselves, and the 60 seconds only bound a hang. Callers test
// `exited` before they trust the exit code. Extra arguments go after the fixed ones.
spa_test::ChildResult RunFrames(const fs::path& dataDir, std::vector<std::string> more = {}) {
  std::vector<std::string> args{"--headless", "--frames", "30", "--data-dir", dataDir.string()};
  args.insert(args.end(), more.begin(), more.end());
  ChildProcess child(SpaBinary(), args);
  return child.Wait(std::chrono::seconds(60));
}

TEST(SavingRun, AnUnreadableSaveIsKeptAsABadCopyAndTheNewSaveIsValid) {
  struct Case {
    const char* what;
    std::function<std::string(std::string)> damage;
  };
  // The first case overwrites the byte at offset 120 and leaves the length at 545; the second
  // leaves the content alone and drops the last byte, 545 to 544. One is wrong in content only,
  // the other in length.
  const Case cases[] = {
      {"one byte changed", [](std::string b) { b.replace(120, 1, 1, '\x7F'); return b; }},  // the member count
      {"cut to 544 bytes", [](std::string b) { return b.substr(0, 544); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir scratch;
    const fs::path data = scratch.path() / "d";
    const std::string good = WriteProgress(data);
    // Both kinds of damage count on this size: offset 120 must exist, and a cut to 544 must remove
    // exactly one byte.
    ASSERT_EQ(good.size(), 545u);
    const std::string damaged = c.damage(good);
    WriteText(SavePathIn(data), damaged);

    const auto result = RunFrames(data);
    ASSERT_TRUE(result.exited) << result.err;
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("Failed to load player data"), std::string::npos) << result.err;

    const std::vector<std::string> copies = Profile::BadSaveCopies::List(SavePathIn(data).string());
    // Fatal, because copies[0] is read next.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadWhole(copies[0]), damaged) << "the player's file is still on disk";
    // Only the file name is searched for, so the check does not depend on how the log writes the
    // directory.
    EXPECT_NE(result.err.find(fs::path(copies[0]).filename().string()), std::string::npos)
        << "the log names the copy: " << result.err;
    EXPECT_EQ(ReadWhole(SavePathIn(data)).size(), 545u);
    // In the case with one changed byte the damaged file had 545 bytes too, so the size alone
    // would not show that it was replaced; loading it does.
    EXPECT_EQ(Load(SavePathIn(data)).Version, 1);
  }
}

TEST(SavingRun, AFinalSaveOrReportThatCannotBeWrittenExitsThreeAndLeavesWhatWasThere) {
  struct Case {
    const char* what;
    // Runs before the data directory exists, so each case creates the folders it needs itself.
    std::function<void(const fs::path& data)> prepare;
    std::vector<std::string> more;                   // extra arguments
    std::function<void(const fs::path& data)> check;  // what must be as it was
    const char* says;                                 // on stderr
  };
  // The first two cases block the save itself. The other three block only the report, and two of
  // those also load the save, to show that a lost report does not cost the player's progress.
  const Case cases[] = {
      {"Data is a file", [](const fs::path& d) { fs::create_directories(d); WriteText(d / "Data", "mine"); }, {},
       [](const fs::path& d) { EXPECT_EQ(ReadWhole(d / "Data"), "mine"); }, "could not be saved"},
      {"the save path is a directory", [](const fs::path& d) { fs::create_directories(SavePathIn(d) / "keep"); }, {},
       [](const fs::path& d) { EXPECT_TRUE(fs::is_directory(SavePathIn(d) / "keep")); }, "could not be saved"},
      {"the report path is a directory", [](const fs::path& d) { fs::create_directories(d / "report"); },
       {"--report", "REPORT"}, [](const fs::path& d) { EXPECT_EQ(Load(SavePathIn(d)).Version, 1); }, "report"},
      {"the report goes to a full device", [](const fs::path&) {}, {"--report", "/dev/full"},
       [](const fs::path& d) { EXPECT_EQ(Load(SavePathIn(d)).Version, 1); }, "/dev/full"},
      {"the report path is a FIFO nobody reads",
       [](const fs::path& d) {
         fs::create_directories(d);
         // Opening a FIFO for writing normally waits for a reader, so a game that simply opened
         // this path would hang until RunFrames stopped waiting.
         ASSERT_EQ(::mkfifo((d / "report").c_str(), 0600), 0);
       },
       {"--report", "REPORT"}, [](const fs::path& d) { EXPECT_TRUE(fs::is_fifo(d / "report")); },
       "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir scratch;
    const fs::path data = scratch.path() / "d";
    c.prepare(data);
    std::vector<std::string> more = c.more;
    // The report path lies in this case's scratch directory and is not known when the table is
    // built, so the word REPORT stands in for it; /dev/full passes through unchanged.
    for (std::string& arg : more) {
      if (arg == "REPORT") arg = (data / "report").string();
    }
    const auto result = RunFrames(data, more);
    ASSERT_TRUE(result.exited) << result.err;
    EXPECT_EQ(result.exitCode, kExitNotSaved) << result.err;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    EXPECT_NE(result.out.find("spa: stopped after 30 frames"), std::string::npos) << "it played first";
    c.check(data);
  }
}

// A file-size limit makes every write stop part way, as a full disk does.
TEST(SavingRun, AFullDiskKeepsTheOldSaveAndExitsThree) {
  ScratchDir scratch;
  const fs::path data = scratch.path() / "d";
  // Written before the limit is set, since this save would not fit under it either.
  const std::string good = WriteProgress(data);
  FileSizeLimit limit(400);  // the output lines fit, a 545-byte save does not
  ASSERT_TRUE(limit.Holds());
  // The child inherits the limit when it starts, so it must be created before Lift. RunFrames
  // would keep the test process under the limit for the whole run.
  ChildProcess child(SpaBinary(), {"--headless", "--frames", "30", "--data-dir", data.string()});
  limit.Lift();
  const auto result = child.Wait(std::chrono::seconds(60));
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, kExitNotSaved);
  EXPECT_EQ(ReadWhole(SavePathIn(data)), good);
  EXPECT_EQ(std::distance(fs::directory_iterator(data / "Data"), fs::directory_iterator()), 2)
      << "the save and the lock file only: no temporary file left";
}

TEST(SavingRun, AReadOnlySaveDirectoryKeepsTheOldSaveAndExitsThree) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  ScratchDir scratch;
  const fs::path data = scratch.path() / "d";
  const std::string good = WriteProgress(data);
  // Read and execute still let the game list the directory and open the save; without write
  // permission no entry can be created, renamed or removed in it.
  fs::permissions(data / "Data", fs::perms::owner_read | fs::perms::owner_exec);
  const auto result = RunFrames(data);
  // Restored before the assertions, so that an early return cannot leave behind a directory whose
  // entries cannot be deleted.
  fs::permissions(data / "Data", fs::perms::owner_all);
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, kExitNotSaved);
  EXPECT_EQ(ReadWhole(SavePathIn(data)), good);
}

TEST(SavingRun, ASavePathThatIsNoFileNeitherHangsNorIsWrittenOver) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& save)> place;
    std::function<bool(const fs::path& save)> untouched;
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       [](const fs::path& p) { return fs::is_fifo(p); }},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       [](const fs::path& p) { return fs::read_symlink(p) == "/dev/zero"; }},
      // As root this could be a system file: it must not be copied aside and replaced.
      {"a link to a file that is not a save",
       [](const fs::path& p) {
         // Three steps up from d/Data/PlayerData.dat lead to the scratch directory, so the linked
         // file lies outside the game's data directory.
         const fs::path notes = p.parent_path().parent_path().parent_path() / "notes.txt";
         WriteText(notes, "not a save\n");
         // A fixed mode, whatever the umask, so that the check below can notice a change of
         // permissions.
         fs::permissions(notes, fs::perms(0644));
         fs::create_symlink(notes, p);
       },
       [](const fs::path& p) {
         // read_symlink throws if the path is no longer a link, so a link replaced by a regular
         // save fails here as well.
         const fs::path notes = fs::read_symlink(p);
         return ReadWhole(notes) == "not a save\n" && fs::status(notes).permissions() == fs::perms(0644) &&
                BadSaveCopiesBeside(p).empty();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir scratch;
    const fs::path data = scratch.path() / "d";
    fs::create_directories(data / "Data");
    c.place(SavePathIn(data));
    // No frame limit: only the signal ends this run.
    ChildProcess child(SpaBinary(), {"--headless", "--data-dir", data.string()});
    // The signal must wait for this line: one that lands during start-up can end the program with
    // 0, as the pipe test below expects, and not with 3.
    ASSERT_TRUE(child.WaitForOutput("spa: running headless", std::chrono::seconds(30)))
        << "start-up hung on the save file";
    child.Signal(SIGTERM);
    const auto result = child.Wait(std::chrono::seconds(30));
    ASSERT_TRUE(result.exited) << "SIGTERM did not end it";
    EXPECT_EQ(result.exitCode, kExitNotSaved);
    EXPECT_NE(result.err.find("not saving over"), std::string::npos) << result.err;
    EXPECT_TRUE(c.untouched(SavePathIn(data)));
  }
}

// A script read from a pipe whose writer never writes blocks start-up; a
// stop signal must still end the program, cleanly.
TEST(SavingRun, SigtermEndsAStartThatWaitsForAScriptFromAPipe) {
  ScratchDir scratch;
  const fs::path pipe = scratch.path() / "taps";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  ChildProcess child(SpaBinary(), {"--headless", "--data-dir", (scratch.path() / "d").string(), "--script",
                                   pipe.string()});
  // Our end of the pipe, held open and silent: the game's read waits on it.
  const int writer = ::open(pipe.c_str(), O_WRONLY);
  // A write-only open of a FIFO returns once a reader has it open, so the child has reached the
  // script by now.
  ASSERT_GE(writer, 0);
  // The signal may land just before the read starts; a player would press
  // Ctrl+C again, and so does this test.
  for (int i = 0; i < 100 && child.Running(); ++i) {
    // At most 100 tries, 100 ms apart: about ten seconds before the test gives up.
    child.Signal(SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // The pipe is closed only after this wait, so it cannot be an end of file that released the
  // child.
  const auto result = child.Wait(std::chrono::seconds(5));
  ::close(writer);
  ASSERT_TRUE(result.exited) << "still waiting for the script";
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.err.find("stopped before the game started"), std::string::npos) << result.err;
  EXPECT_FALSE(fs::exists(SavePathIn(scratch.path() / "d"))) << "nothing ran, nothing to save";
}

}  // namespace

namespace {

// Two games on one save would each write their own record over the other's.
TEST(SavingRun, ASecondGameOnTheSameDataDirectoryIsTurnedAwayAndTheFirstKeepsItsProgress) {
  ScratchDir scratch;
  const fs::path data = scratch.path() / "d";
  WriteProgress(data);
  const fs::path report = scratch.path() / "first.json";
  // No frame limit: the first game plays until it is told to stop.
  ChildProcess first(SpaBinary(), {"--headless", "--autoplay", "--seed", "3", "--data-dir", data.string(),
                                   "--report", report.string()});
  // The first game must be up before the second starts, or the second could take the directory
  // first.
  ASSERT_TRUE(first.WaitForOutput("spa: running headless", std::chrono::seconds(30)));

  const auto second = RunFrames(data);
  ASSERT_TRUE(second.exited);
  EXPECT_EQ(second.exitCode, 2);
  EXPECT_NE(second.err.find("another game (process " + std::to_string(first.pid()) + ") is using the data directory"),
            std::string::npos)
      << second.err;
  EXPECT_EQ(second.out.find("spa: running headless"), std::string::npos) << "it must not have started";

  first.Signal(SIGTERM);
  const auto played = first.Wait(std::chrono::seconds(30));
  ASSERT_TRUE(played.exited);
  EXPECT_EQ(played.exitCode, 0) << played.err;
  const auto summary = ReadWhole(report);
  const auto at = summary.find("\"finalBalance\": ");
  ASSERT_NE(at, std::string::npos) << summary;
  // 16 is the length of the searched key with its quotes, colon and space; stoll then reads digits
  // up to the first character that is not one.
  EXPECT_EQ(Load(SavePathIn(data)).SoftCurrency, std::stoll(summary.substr(at + 16)))
      << "the save holds what the first game played";
}

TEST(SavingRun, ALockLeftByAKilledGameDoesNotBlockTheNext) {
  ScratchDir scratch;
  const fs::path data = scratch.path() / "d";
  WriteProgress(data);
  ChildProcess killed(SpaBinary(), {"--headless", "--data-dir", data.string()});
  ASSERT_TRUE(killed.WaitForOutput("spa: running headless", std::chrono::seconds(30)));
  // SIGKILL cannot be caught, so the game gets no chance to clean up or save.
  killed.Signal(SIGKILL);
  // Waits until the process is really gone, so the next game does not meet a live owner.
  killed.Wait(std::chrono::seconds(30));
  ASSERT_TRUE(fs::exists(data / "Data" / "PlayerData.dat.lock")) << "the lock file stays behind";
  const auto next = RunFrames(data);
  ASSERT_TRUE(next.exited);
  EXPECT_EQ(next.exitCode, 0) << next.err;
  // 2 is the level WriteProgress stored: it came through the kill and the next game's own save.
  EXPECT_EQ(Load(SavePathIn(data)).CurrentLevel, 2);
}

}  // namespace

namespace {

// Without --data-dir the data goes under HOME; a HOME that is empty or
// relative would put it at the root of the filesystem or wherever the game
// was started.
TEST(SavingRun, AHomeThatIsNoAbsolutePathIsRefusedWithoutADataDirectory) {
  for (const char* home : {"HOME=", "HOME=relative/home"}) {
    SCOPED_TRACE(home);
    // XDG_DATA_HOME is taken out of the child's environment, since a value inherited from the
    // machine could supply a directory without HOME.
    ChildProcess child(SpaBinary(), {"--headless", "--frames", "5"}, {"XDG_DATA_HOME"}, {home});
    const auto result = child.Wait(std::chrono::seconds(60));
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("no per-user data directory"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("--data-dir"), std::string::npos) << result.err;
  }
}

TEST(SavingRun, AnEmptyXdgDataHomeIsIgnoredForHome) {
  ScratchDir scratch;
  ChildProcess child(SpaBinary(), {"--headless", "--frames", "5"}, {},
                     {"XDG_DATA_HOME=", "HOME=" + scratch.path().string()});
  const auto result = child.Wait(std::chrono::seconds(60));
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(fs::exists(SavePathIn(scratch.path() / ".local" / "share" / "SpaStudio" / "spa")));
  // Compared for equality, so a single permission bit for group or others fails. The scratch home
  // starts without .local, so the game made it.
  EXPECT_EQ(fs::status(scratch.path() / ".local").permissions(), fs::perms::owner_all)
      << "the folders made for the player are the player's alone";
}

}  // namespace
