// When the profile writes the save file, and what it does so that no
// progress is lost: damaged files are copied aside before they are replaced,
// files that cannot be opened are never written over, and saves come after
// purchases, on a timer and at exit.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "engine/log/Log.h"
#include "engine/frame/Runtime.h"
#include "engine/runtime/Time.h"
#include "profile/BadSaveCopies.h"
#include "profile/PlayerProfile.h"
#include "profile/support/ProfileFixture.h"

namespace {

namespace fs = std::filesystem;
using Profile::PlayerData;
using Profile::PlayerProfile;

// Only the fixed beginnings of the two warnings; the reason that follows differs from case to
// case. LoadWarning stands for a load that failed as a whole, not for a single bad field.
constexpr const char* LoadWarning = "PlayerProfile:: Failed to load player data (";
constexpr const char* SaveWarning = "PlayerProfile:: Failed to save player data: ";

// LoseFocus asks for a save at once, but only one save gets through per frame, so a test that
// wants a second one calls NextFrame first. The record helpers are static, which lets the lambdas
// of the refusal test use them without a capture.
class PlayerProfileSaving : public TestSupport::ProfileFixture {
 protected:
  // Level 2 with 5,000 coins: what a damaged file must not cost the player.
  static PlayerData Progress() {
    PlayerData d;
    d.Version = 1;
    d.CurrentLevel = 2;
    d.SoftCurrency = 5000;
    d.UnlockedSeatsIndex = 3;
    return d;
  }
  static std::vector<std::uint8_t> ProgressBytes() { return Profile::BinaryRecordSerializer{}.Serialize(Progress()); }
  std::vector<std::string> Copies() const { return Profile::BadSaveCopies::List(SavePath().string()); }
};

// Each round loads a damaged file, falls back to a new record, and then saves. The order under
// test is load without touching the file, copy it aside, and only then replace it.
TEST_F(PlayerProfileSaving, AFileThatCannotBeReadIsCopiedAsideBeforeTheNextSaveReplacesIt) {
  const std::vector<std::uint8_t> good = ProgressBytes();
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<std::uint8_t> changed = good;
  // The root record starts at byte 93 with a marker and a four-byte id, which puts the name's
  // length at 98.
  changed[98] = 0xFF;  // the length of the class name
  const Case cases[] = {
      {"one byte changed", changed},
      {"cut to 544 bytes", {good.begin(), good.end() - 1}},
      {"10 bytes", {good.begin(), good.begin() + 10}},
      {"70 KiB", std::vector<std::uint8_t>(70 * 1024, 0x0C)},
  };
  // Runs before any file exists, so the rounds below start from a profile that loaded without
  // trouble.
  PlayerProfile::Init();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(c.bytes);
    {
      engine::LogCapture capture;
      PlayerProfile::LoadData();
      EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, LoadWarning));
    }
    EXPECT_EQ(PlayerProfile::CurrentLevel(), 0);
    // The copy is made when the save is about to be replaced, so a session that never saves leaves
    // the damaged file in place.
    EXPECT_EQ(ReadBytes(), c.bytes) << "loading leaves the file alone";
    PlayerProfile::SetSoftCurrency(40);
    // The previous round already saved in the current frame; without a new one the gate would hold
    // this save back.
    NextFrame();
    LoseFocus();
    EXPECT_EQ(PlayerProfile::LastSaveError(), "");
    ASSERT_FALSE(Copies().empty());
    EXPECT_EQ(ReadBytes(Copies().back()), c.bytes) << "the newest copy is the file as it was";
    ASSERT_EQ(ReadBytes().size(), 545u);
    EXPECT_EQ(ReadSave().SoftCurrency, 40);
  }
  // Four cases stay below the five copies that are kept. With more than five, pruning would make
  // this count fall short of the number of cases.
  EXPECT_EQ(Copies().size(), std::size(cases));

  // The copy is made once: later saves replace the now good file as usual.
  NextFrame();
  LoseFocus();
  EXPECT_EQ(Copies().size(), std::size(cases));
}

TEST_F(PlayerProfileSaving, AFieldOfTheWrongTypeCostsOnlyThatField) {
  std::vector<std::uint8_t> bytes = ProgressBytes();
  // A Boolean byte is 0 or 1, so 2 is refused for this one field while the structure around it
  // still reads. The field falls back to false, and the other members keep their values.
  bytes[349] = 2;  // VibroDisabled
  WriteBytes(bytes);
  engine::LogCapture capture;
  PlayerProfile::Init();
  EXPECT_EQ(PlayerProfile::CurrentLevel(), 2);
  EXPECT_EQ(PlayerProfile::SoftCurrency(), 5000);
  EXPECT_EQ(PlayerProfile::UnlockedSeatsIndex(), 3);
  EXPECT_FALSE(PlayerProfile::VibroDisabled());
  ASSERT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "VibroDisabled holds a Boolean byte 2"));
  EXPECT_FALSE(capture.Contains(engine::LogLevel::Warning, LoadWarning));

  LoseFocus();
  ASSERT_EQ(Copies().size(), 1u) << "the file was damaged, so it is kept";
  EXPECT_EQ(ReadBytes(Copies()[0]), bytes);
  // Progress() leaves VibroDisabled at false, the same value the bad field fell back to, so the
  // rewritten save equals it in full.
  EXPECT_EQ(ReadSave(), Progress());
}

// Each case pairs a way to occupy the save path with a check that it was left alone. Unlike
// damaged files, these are refused for the whole session: no save, no copy and no temporary file,
// whichever way the save is asked for.
TEST_F(PlayerProfileSaving, AFileThatCannotBeOpenedIsNeverWrittenOverInThatSession) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> place;
    std::function<bool(const fs::path&)> untouched;
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       [](const fs::path& p) { return fs::is_fifo(p); }},
      {"a directory", [](const fs::path& p) { fs::create_directories(p / "keep"); },
       [](const fs::path& p) { return fs::is_directory(p / "keep"); }},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       [](const fs::path& p) { return fs::is_symlink(p) && fs::read_symlink(p) == "/dev/zero"; }},
      // Links planted to have the game overwrite a file that is not its own.
      {"a link to a file that is not a save",
       [](const fs::path& p) {
         // Two levels up from the save is the fixture's root, outside the data directory, so the
         // file survives the clearing between cases.
         const fs::path notes = p.parent_path().parent_path() / "notes.txt";
         std::ofstream(notes) << "not a save\n";
         fs::permissions(notes, fs::perms(0644));
         fs::create_symlink(notes, p);
       },
       [](const fs::path& p) {
         const fs::path notes = p.parent_path().parent_path() / "notes.txt";
         // The text is 11 bytes long. The mode is checked as well, since writing a new file in its
         // place could keep the length and still change the permissions.
         return fs::is_symlink(p) && ReadBytes(notes).size() == 11 && fs::status(notes).permissions() == fs::perms(0644);
       }},
      {"a link to another user's save",
       [](const fs::path& p) {
         const fs::path theirs = p.parent_path().parent_path() / "theirs.dat";
         const std::vector<std::uint8_t> bytes = ProgressBytes();
         std::ofstream(theirs, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 545);
         // Giving a file to another user takes privilege, so this case depends on the tests
         // running with it. The group argument of -1 leaves the group as it is.
         ASSERT_EQ(::chown(theirs.c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)), 0);
         fs::create_symlink(theirs, p);
       },
       [](const fs::path& p) { return fs::is_symlink(p) && ReadBytes(p) == ProgressBytes(); }},
      {"a link to nothing outside the data directory",
       [](const fs::path& p) { fs::create_symlink(p.parent_path().parent_path().parent_path() / "spa-planted", p); },
       [](const fs::path& p) { return fs::is_symlink(p) && !fs::exists(fs::read_symlink(p)); }},
  };
  PlayerProfile::Init();  // no file yet; each case then loads again
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes links without following them, so what they point to is not deleted. The directory is
    // made again at once because placing a FIFO or a link does not create its parent.
    fs::remove_all(DataDir());
    fs::create_directories(DataDir());
    c.place(SavePath());
    {
      engine::LogCapture capture;
      PlayerProfile::LoadData();
      EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, LoadWarning));
      EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "This session will not save"));
    }
    PlayerProfile::SetSoftCurrency(9);
    NextFrame();
    // Starts after the load, so it sees only what the save attempts log. Focus loss, a requested
    // save and the final save must all refuse without a further warning.
    engine::LogCapture capture;
    LoseFocus();
    PlayerProfile::RequestSave();
    LatePhase();
    EXPECT_NE(PlayerProfile::LastSaveError().find("not saving over"), std::string::npos)
        << PlayerProfile::LastSaveError();
    EXPECT_NE(PlayerProfile::FinalSave().find("not saving over"), std::string::npos);
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Warning, SaveWarning)) << "said once, at load";
    EXPECT_TRUE(c.untouched(SavePath()));
    EXPECT_TRUE(Copies().empty());
    // The one entry is the placed object itself.
    EXPECT_EQ(EntriesInDataDir(), 1u) << "nothing was written beside it either";
  }
}

// Covers leftovers of both writers: the temporaries of the save and the unfinished part of a
// bad-save copy.
TEST_F(PlayerProfileSaving, TemporaryFilesOfAnInterruptedSaveAreRemovedAtStart) {
  WriteSave(Progress());
  const char* stale[] = {".PlayerData.dat.tmp-a1B2c3", ".PlayerData.dat.tmp-zzzzzz",
                         ".PlayerData.dat.bad-20240305T060708Z.part-Q1w2E3"};
  for (const char* name : stale) std::ofstream(DataDir() / name) << "torn";
  std::ofstream(DataDir() / "notes.txt") << "mine";
  // The name fits the pattern of a temporary, but it is a directory, so matching by name alone
  // would not be enough.
  fs::create_directory(DataDir() / ".PlayerData.dat.tmp-dir");
  PlayerProfile::Init();
  for (const char* name : stale) EXPECT_FALSE(fs::exists(DataDir() / name)) << name;
  EXPECT_TRUE(fs::exists(DataDir() / "notes.txt"));
  EXPECT_TRUE(fs::is_directory(DataDir() / ".PlayerData.dat.tmp-dir")) << "only files the writer made";
  // The clean-up at start must not take the save along with the leftovers.
  EXPECT_EQ(PlayerProfile::SoftCurrency(), 5000);
}

TEST_F(PlayerProfileSaving, ASaveThatIsALinkIsWrittenThroughToItsTarget) {
  const fs::path elsewhere = Root() / "synced" / "my-save.dat";
  fs::create_directories(elsewhere.parent_path());
  fs::create_directories(DataDir());
  {
    PlayerData d = Progress();
    std::vector<std::uint8_t> b = Profile::BinaryRecordSerializer{}.Serialize(d);
    std::ofstream(elsewhere, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), 545);
  }
  fs::create_symlink(elsewhere, SavePath());
  PlayerProfile::Init();
  EXPECT_EQ(PlayerProfile::SoftCurrency(), 5000);
  // Changes the record so that the value read back below can only come from this save, not from
  // the file placed at the start.
  PlayerProfile::SetSoftCurrency(6000);
  LoseFocus();
  EXPECT_TRUE(fs::is_symlink(SavePath())) << "the link was replaced by a plain file";
  EXPECT_EQ(ReadSave().SoftCurrency, 6000);
  EXPECT_EQ(fs::directory_iterator(elsewhere.parent_path())->path(), elsewhere) << "no temporary file left";
}

TEST_F(PlayerProfileSaving, ALinkToNothingInsideTheDataDirectoryIsWhereTheSaveIsMade) {
  fs::create_directories(Root() / "saves");
  fs::create_directories(DataDir());
  // Relative to the data directory this is saves/mine.dat under the fixture's root. The target
  // does not exist yet, so loading counts as a first run and the save creates the file through the
  // link.
  fs::create_symlink("../saves/mine.dat", SavePath());
  PlayerProfile::Init();
  PlayerProfile::SetSoftCurrency(70);
  LoseFocus();
  EXPECT_EQ(PlayerProfile::LastSaveError(), "");
  EXPECT_TRUE(fs::is_symlink(SavePath()));
  EXPECT_EQ(ReadSave().SoftCurrency, 70);
  EXPECT_TRUE(fs::is_regular_file(Root() / "saves" / "mine.dat"));
}

TEST_F(PlayerProfileSaving, ALevelCounterTooLargeToRaiseIsReadAsTheLargestThatCanBe) {
  PlayerData d = Progress();
  // Adding 1 to this value would overflow. Reading lowers it to MaxLevel, so the addition below,
  // done by the caller before SetCurrentLevel sees it, stays in range; the setter then limits the
  // result again. Coins have no such limit and keep their maximum.
  d.CurrentLevel = std::numeric_limits<std::int32_t>::max();
  d.SoftCurrency = std::numeric_limits<std::int64_t>::max();
  WriteSave(d);
  PlayerProfile::Init();
  EXPECT_EQ(PlayerProfile::CurrentLevel(), PlayerProfile::MaxLevel);
  EXPECT_EQ(PlayerProfile::SoftCurrency(), std::numeric_limits<std::int64_t>::max());
  PlayerProfile::SetCurrentLevel(PlayerProfile::CurrentLevel() + 1);  // what finishing a level does
  EXPECT_EQ(PlayerProfile::CurrentLevel(), PlayerProfile::MaxLevel);
}

TEST_F(PlayerProfileSaving, ARequestedSaveIsWrittenAtTheEndOfTheFrameOncePerFrame) {
  PlayerProfile::Init();
  NextFrame();
  PlayerProfile::SetSoftCurrency(5);
  // Only marks that a save is wanted. LatePhase does the writing, so changes made later in the
  // same frame are still included.
  PlayerProfile::RequestSave();
  EXPECT_FALSE(fs::exists(SavePath())) << "not before the frame's work is done";
  LatePhase();
  EXPECT_EQ(ReadSave().SoftCurrency, 5);

  PlayerProfile::SetSoftCurrency(6);
  PlayerProfile::RequestSave();
  LatePhase();  // the same frame: the gate holds, the request waits
  EXPECT_EQ(ReadSave().SoftCurrency, 5);
  // The waiting request is carried into the new frame and written there without being asked for
  // again.
  NextFrame();
  LatePhase();
  EXPECT_EQ(ReadSave().SoftCurrency, 6);

  // Changing a value does not ask for a save by itself, so the file still holds 6.
  PlayerProfile::SetSoftCurrency(7);
  NextFrame();
  LatePhase();  // nothing asked, and the timer is far off
  EXPECT_EQ(ReadSave().SoftCurrency, 6);
}

TEST_F(PlayerProfileSaving, PlaySavesEveryMinuteOfGameTime) {
  PlayerProfile::Init();
  engine::Runtime& runtime = engine::Runtime::Get();
  // Steps of 0.25 add up exactly in binary floating point, so the loop stops on the first frame at
  // or past the given time without drift.
  auto runUntil = [&](double seconds) {
    while (engine::Time::time() < seconds) runtime.RunFrame(0.25f);
  };
  // The checks stand half a second, or two frames, on either side of 60 and 120, so they do not
  // depend on which frame exactly crosses the minute.
  runUntil(59.5);
  EXPECT_FALSE(fs::exists(SavePath()));
  PlayerProfile::SetSoftCurrency(11);
  runUntil(60.5);
  EXPECT_EQ(ReadSave().SoftCurrency, 11);
  PlayerProfile::SetSoftCurrency(12);
  runUntil(119.5);
  EXPECT_EQ(ReadSave().SoftCurrency, 11);
  runUntil(120.5);
  EXPECT_EQ(ReadSave().SoftCurrency, 12);

  // With an interval of zero a single frame is enough to write the change, without a request.
  PlayerProfile::SetSaveInterval(0.0);  // the crash test's setting: every frame
  PlayerProfile::SetSoftCurrency(13);
  runtime.RunFrame(0.25f);
  EXPECT_EQ(ReadSave().SoftCurrency, 13);
}

TEST_F(PlayerProfileSaving, TheFinalSaveWritesWhatTheFrameGateHeldBackAndReportsFailure) {
  PlayerProfile::Init();
  NextFrame();
  // Uses up this frame's save with the currency still at 0, which is why the pause below is held
  // back.
  LoseFocus();
  PlayerProfile::SetSoftCurrency(5);
  Pause();  // same frame: held back
  EXPECT_EQ(ReadSave().SoftCurrency, 0);
  // The final save ignores the frame gate, since no later frame would come to write the waiting
  // change.
  EXPECT_EQ(PlayerProfile::FinalSave(), "");
  EXPECT_EQ(ReadSave().SoftCurrency, 5);

  // Whether a save is needed is decided by comparing the record with the last one saved, not by
  // looking at the disk. Removing the file therefore brings no new write.
  fs::remove(SavePath());
  EXPECT_EQ(PlayerProfile::FinalSave(), "") << "the last save holds the record";
  EXPECT_FALSE(fs::exists(SavePath())) << "so nothing is written again";

  PlayerProfile::SetSoftCurrency(6);
  // A plain file now stands at the directory's path, so the directory cannot be created and the
  // save fails before any temporary file is written.
  fs::remove_all(DataDir());
  std::ofstream(DataDir()) << "a file where the save directory belongs";
  engine::LogCapture capture;
  const std::string error = PlayerProfile::FinalSave();
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, SaveWarning));
  EXPECT_EQ(PlayerProfile::FinalSave(), error) << "asked again, the same answer without a second try";
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(PlayerProfileSaving, ASaveThatKeepsFailingForOneReasonIsSaidOnceAndCountedAtExit) {
  PlayerProfile::Init();  // a first run: nothing there yet
  std::ofstream(DataDir()) << "a file where the save directory belongs";
  engine::LogCapture capture;
  // Each round gets a new frame and a new value, so four saves are really tried. The first failure
  // is logged and the other three are only counted.
  for (int coins = 1; coins <= 4; ++coins) {
    NextFrame();
    PlayerProfile::SetSoftCurrency(coins);
    LoseFocus();
  }
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u) << "the same failure four times";
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, SaveWarning));
  PlayerProfile::SetSoftCurrency(5);
  // This is the fifth failure. One was logged already, so the summary speaks of 4 more, and it is
  // the second warning in the capture.
  EXPECT_NE(PlayerProfile::FinalSave(), "");
  ASSERT_EQ(capture.Count(engine::LogLevel::Warning), 2u);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Saving failed 4 more time(s) for the same reason: cannot create"))
      << capture.Entries().back().message;

  // Once the disk is back a save works, and a later failure is news again.
  fs::remove(DataDir());
  // The record still holds the 5 coins that never reached the disk, so no new change is needed.
  // The success also ends the run of equal failures.
  NextFrame();
  LoseFocus();
  EXPECT_EQ(PlayerProfile::LastSaveError(), "");
  fs::remove_all(DataDir());
  std::ofstream(DataDir()) << "again";
  NextFrame();
  PlayerProfile::SetSoftCurrency(6);
  LoseFocus();
  // One warning for the first failure, one for the summary at the final save, and one for the
  // failure after the disk recovered.
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 3u);
}

}  // namespace

TEST_F(PlayerProfileSaving, SavesWrittenBehindTheFrameLandAndAreReportedAsSavesInTheFrameAre) {
  // Set before Init, so every save of this test is written behind the frame. The results must
  // match those of saves made within the frame: same errors, same single warning and same count.
  PlayerProfile::SetWriteBehind(true);
  PlayerProfile::Init();
  NextFrame();
  PlayerProfile::SetSoftCurrency(7);
  LoseFocus();
  EXPECT_EQ(PlayerProfile::LastSaveError(), "") << "asked, it waits for the write";
  EXPECT_EQ(ReadSave().SoftCurrency, 7);

  // A folder where the file belongs: the rename fails, also for root.
  fs::remove(SavePath());
  // Placed after the load, so the session is not barred from saving as it would be had the load
  // met a directory. Each save is tried and fails at the replacing step.
  fs::create_directories(SavePath() / "keep");
  engine::LogCapture capture;
  for (int coins = 8; coins <= 10; ++coins) {
    NextFrame();
    PlayerProfile::SetSoftCurrency(coins);
    LoseFocus();
    // Asking for the error also waits for the write, so one round's failure is settled before the
    // next round starts.
    EXPECT_NE(PlayerProfile::LastSaveError().find("cannot replace"), std::string::npos)
        << PlayerProfile::LastSaveError();
  }
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u) << "the same failure three times";
  PlayerProfile::SetSoftCurrency(11);
  // The fourth failure in a row: the first was logged, two were counted in the loop, and this one
  // makes the 3 of the summary.
  EXPECT_NE(PlayerProfile::FinalSave().find("cannot replace"), std::string::npos);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Saving failed 3 more time(s) for the same reason: cannot replace"))
      << capture.Entries().back().message;

  // The disk back: the final save waits for its write.
  fs::remove_all(SavePath());
  PlayerProfile::SetSoftCurrency(12);
  // The file is read right after this call, so returning before the background write had finished
  // would make the next check fail.
  EXPECT_EQ(PlayerProfile::FinalSave(), "");
  EXPECT_EQ(ReadSave().SoftCurrency, 12);
}
