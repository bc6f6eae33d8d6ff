/*
 * Drives the static player profile through loading at Init, clamping and announcing in the
 * setters, and saving on focus loss or pause. Tests place bytes or a serialized record at the save
 * path, call Init, then compare the getters, the engine's volume and haptics switches and the log
 * with what was stored. Frames are stepped by hand because a second save trigger within one frame
 * is ignored. Results are read back from disk, so the profile's own memory cannot hide a save that
 * never happened.
 */
#include "profile/PlayerProfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "data/Hub.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Dispatcher.h"
#include "data/Hub.h"
#include "profile/BadSaveCopies.h"
#include "profile/BinaryRecordSerializer.h"
#include "profile/NrbfWriter.h"
#include "profile/SaveFile.h"
#include "profile/support/ProfileFixture.h"
#include "support/FileSizeLimit.h"

namespace {

namespace fs = std::filesystem;
using spa_test::FileSizeLimit;
using Profile::PlayerData;
using Profile::PlayerProfile;

// Only the start of the message: the failure's own text follows, then "). Using new instance".
constexpr const char* LoadWarning = "PlayerProfile:: Failed to load player data (";
constexpr const char* SaveWarning = "PlayerProfile:: Failed to save player data: ";

// Every case gets its own world (the profile starts fresh) and its own data
// directory.
using PlayerProfileTest = TestSupport::ProfileFixture;

TEST_F(PlayerProfileTest, InitWithoutAFileGivesANewRecordAndTheFirstFocusLossWritesIt) {
  // Starting from 0.3 gives the later check for 1.0 its meaning: Init has to push the record's
  // unmuted state to the engine even when there is no file.
  engine::Application::SetMasterVolume(0.3f);
  PlayerProfile::Init();
  EXPECT_EQ(PlayerProfile::CurrentLevel(), 0);
  EXPECT_EQ(PlayerProfile::SoftCurrency(), 0);
  EXPECT_FALSE(PlayerProfile::SoundDisabled());
  EXPECT_FALSE(PlayerProfile::VibroDisabled());
  EXPECT_EQ(engine::Application::MasterVolume(), 1.0f);
  EXPECT_EQ(PlayerProfile::Version(), PlayerProfile::AppVersion);
  EXPECT_EQ(PlayerProfile::FullPath(), SavePath().string());

  engine::Application::FocusChanged().OnNext(true);  // focus gained: nothing to save
  engine::Application::PauseChanged().OnNext(false);  // resumed: nothing to save
  EXPECT_FALSE(fs::exists(SavePath()));

  LoseFocus();
  ASSERT_EQ(ReadBytes().size(), 545u);
  EXPECT_EQ(ReadSave().Version, 1);
}

TEST_F(PlayerProfileTest, SavingBeforeInitWritesNothing) {
  PlayerProfile::SaveData();
  LoseFocus();
  EXPECT_FALSE(fs::exists(SavePath()));
}

TEST_F(PlayerProfileTest, SwitchesInTheFileApplyBeforeTheFirstScene) {
  // Editing a serialized default record bypasses the setters, so the flags can only come from
  // loading. The two offsets hold only while the record layout stays as it is: a field added or
  // resized ahead of them moves them.
  std::vector<std::uint8_t> bytes = Profile::BinaryRecordSerializer{}.Serialize(PlayerData{});
  bytes[349] = 1;  // VibroDisabled
  bytes[350] = 1;  // SoundDisabled
  WriteBytes(bytes);
  engine::Application::SetMasterVolume(1.0f);
  engine::Application::SetHapticsDisabled(false);
  PlayerProfile::Init();
  EXPECT_EQ(engine::Application::MasterVolume(), 0.0f);
  EXPECT_TRUE(engine::Application::HapticsDisabled());
  EXPECT_TRUE(PlayerProfile::SoundDisabled());
}

TEST_F(PlayerProfileTest, VersionZeroIsReadAsOneAndTheRestUnchangedWithoutWriting) {
  PlayerData old;
  old.Version = 0;
  old.CurrentLevel = 4;
  // Does not fit in 32 bits, so a narrowed write or read would change it.
  old.SoftCurrency = 5'000'000'000LL;
  old.RateUsData.LastCancelTime = -7;
  old.TutorialStep = 2;
  old.UnlockedTablesIndex = 3;
  WriteSave(old);
  // Taken before Init so the last check can show that the upgrade from 0 to 1 happens in memory
  // alone.
  const std::vector<std::uint8_t> before = ReadBytes();
  PlayerProfile::Init();
  EXPECT_EQ(PlayerProfile::Version(), 1);
  EXPECT_EQ(PlayerProfile::CurrentLevel(), 4);
  EXPECT_EQ(PlayerProfile::SoftCurrency(), 5'000'000'000LL);
  EXPECT_EQ(PlayerProfile::RateUsData().LastCancelTime, -7);
  EXPECT_EQ(PlayerProfile::TutorialStep(), 2);
  EXPECT_EQ(PlayerProfile::UnlockedTablesIndex(), 3);
  EXPECT_EQ(ReadBytes(), before);
}

TEST_F(PlayerProfileTest, NegativeLevelAndBalanceInTheFileAreClampedAtLoad) {
  PlayerData hacked;
  hacked.CurrentLevel = -3;
  hacked.SoftCurrency = -100;
  // An in-range value beside the two bad ones: reading 8 back shows that the record was corrected,
  // not replaced by a new one.
  hacked.TotalSessionsPlayed = 8;
  WriteSave(hacked);
  PlayerProfile::Init();
  EXPECT_EQ(PlayerProfile::CurrentLevel(), 0);
  EXPECT_EQ(PlayerProfile::SoftCurrency(), 0);
  EXPECT_EQ(PlayerProfile::TotalSessionsPlayed(), 8);
}

TEST_F(PlayerProfileTest, DamagedFileLogsTheWarningGivesANewRecordAndIsCopiedAsideByTheNextSave) {
  const std::vector<std::uint8_t> good = Profile::BinaryRecordSerializer{}.Serialize(PlayerData{});
  Profile::NrbfRecord other("Profile.Other");
  other.AddInt32("CurrentLevel", 9);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // The damage ranges from a short fragment, through a well-formed stream of another class, to a
  // record lacking just its final byte. That last case catches a reader that stops once the fields
  // are filled and never checks the end.
  const Case cases[] = {
      {"10 bytes", std::vector<std::uint8_t>(good.begin(), good.begin() + 10)},
      {"wrong root class", Profile::NrbfWriter::Write(other, Profile::BinaryRecordSerializer::LibraryName)},
      {"cut inside the rate-us record", std::vector<std::uint8_t>(good.begin(), good.begin() + 400)},
      {"cut before the message end", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
  };
  WriteBytes(cases[0].bytes);
  {
    engine::LogCapture capture;
    PlayerProfile::Init();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, LoadWarning));
  }
  for (const Case& c : cases) {
    WriteBytes(c.bytes);
    // Non-default values, so that the zeros checked below prove the failed load replaced the
    // record in memory.
    PlayerProfile::SetCurrentLevel(5);
    PlayerProfile::SetTutorialStep(3);
    engine::LogCapture capture;
    PlayerProfile::LoadData();
    ASSERT_EQ(capture.Count(engine::LogLevel::Warning), 1u) << c.what;
    const std::string& message = capture.Entries().front().message;
    EXPECT_EQ(message.rfind(LoadWarning, 0), 0u) << message;
    EXPECT_TRUE(message.ends_with("). Using new instance")) << message;
    EXPECT_GT(message.size(), std::string(LoadWarning).size() + std::string("). Using new instance").size())
        << c.what << ": the failure's own message is missing";
    EXPECT_EQ(PlayerProfile::CurrentLevel(), 0) << c.what;
    EXPECT_EQ(PlayerProfile::TutorialStep(), 0) << c.what;
    EXPECT_EQ(ReadBytes(), c.bytes) << c.what << ": loading must leave the damaged file alone";
  }
  PlayerProfile::SetSoftCurrency(12);
  LoseFocus();
  EXPECT_EQ(ReadBytes().size(), 545u);
  EXPECT_EQ(ReadSave().SoftCurrency, 12);
  // Loading makes no copy and WriteBytes overwrites the file directly, so the earlier cases leave
  // nothing behind. The single copy comes from the save just above and holds the bytes of the last
  // case.
  const std::vector<std::string> copies = Profile::BadSaveCopies::List(SavePath().string());
  ASSERT_EQ(copies.size(), 1u) << "the damaged file must be kept before it is replaced";
  EXPECT_EQ(ReadBytes(copies[0]), std::end(cases)[-1].bytes);
}

// Focus loss and pause share one gate, so whichever comes first uses up the frame. Here 5 is saved
// on focus loss, the pause in the same frame leaves 5 on disk although the balance is now 7, and
// the pause after NextFrame writes 7.
TEST_F(PlayerProfileTest, FocusLossAndPauseInOneFrameWriteOnceAndInTwoFramesTwice) {
  PlayerProfile::Init();
  NextFrame();
  PlayerProfile::SetSoftCurrency(5);
  LoseFocus();
  PlayerProfile::SetSoftCurrency(7);
  Pause();  // same frame: the gate holds
  EXPECT_EQ(ReadSave().SoftCurrency, 5);

  NextFrame();
  Pause();
  EXPECT_EQ(ReadSave().SoftCurrency, 7);
  PlayerProfile::SetSoftCurrency(8);
  NextFrame();
  LoseFocus();
  EXPECT_EQ(ReadSave().SoftCurrency, 8);
}

TEST_F(PlayerProfileTest, FailedSaveWarnsKeepsTheOldFileAndRetriesOnlyAfterAFrame) {
  PlayerProfile::Init();
  PlayerProfile::SetSoftCurrency(5);
  LoseFocus();
  const std::vector<std::uint8_t> saved = ReadBytes();
  ASSERT_EQ(saved.size(), 545u);
  NextFrame();
  PlayerProfile::SetSoftCurrency(9);

  // A file-size limit makes the write fail part way, as a full disk would.
  FileSizeLimit limit(100);
  // The record takes 545 bytes, so it cannot fit under the limit of 100. Where the limit is not
  // enforced the save would succeed, and stopping here keeps that from looking like a profile
  // error.
  ASSERT_TRUE(limit.Holds());
  engine::LogCapture capture;
  Pause();
  limit.Lift();

  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, SaveWarning));
  EXPECT_EQ(ReadBytes(), saved);
  EXPECT_EQ(EntriesInDataDir(), 1u) << "a temporary file was left behind";
  // The failed save must not roll back memory: the retry in the next frame writes this 9 without
  // it being set again.
  EXPECT_EQ(PlayerProfile::SoftCurrency(), 9);

  LoseFocus();  // same frame as the failure: no second attempt
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
  EXPECT_EQ(ReadBytes(), saved);
  NextFrame();
  LoseFocus();
  EXPECT_EQ(ReadSave().SoftCurrency, 9);
}

TEST_F(PlayerProfileTest, SaveThatCannotReachItsFileWarnsAndLeavesTheObstacleAlone) {
  PlayerProfile::Init();
  // The save directory is a plain file.
  {
    // The temporary stream closes at the end of the statement, leaving a plain file where the save
    // directory belongs. It is removed at the end of the block, because the next block could not
    // create directories beneath it.
    std::ofstream(DataDir()) << "not a directory";
    NextFrame();
    engine::LogCapture capture;
    LoseFocus();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, SaveWarning)) << "data dir is a file";
    EXPECT_TRUE(fs::is_regular_file(DataDir()));
    fs::remove(DataDir());
  }
  // The save file's place is taken by a directory.
  {
    fs::create_directories(SavePath() / "keep");
    NextFrame();
    engine::LogCapture capture;
    LoseFocus();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, SaveWarning)) << "save path is a directory";
    EXPECT_TRUE(fs::is_directory(SavePath() / "keep"));
    // The count does not descend, so the one entry is the obstructing directory itself.
    EXPECT_EQ(EntriesInDataDir(), 1u) << "a temporary file was left behind";
  }
}

TEST_F(PlayerProfileTest, SettersClampApplyAndAnnounceWithoutTouchingTheFile) {
  PlayerProfile::Init();
  std::vector<std::int64_t> balances;
  std::vector<bool> sound;
  std::vector<bool> vibro;
  // The callbacks capture the vectors by reference. The subscription handles are declared after
  // them and so are destroyed first; keep that order.
  auto s1 = Data::Hub::SoftCurrencyChanged.Subscribe([&](const std::int64_t& v) {
    EXPECT_EQ(PlayerProfile::SoftCurrency(), v);  // stored before it is announced
    balances.push_back(v);
  });
  auto s2 = Data::Hub::SoundDisabled.Subscribe([&](const bool& v) { sound.push_back(v); });
  auto s3 = Data::Hub::VibroDisabled.Subscribe([&](const bool& v) { vibro.push_back(v); });

  // The balance is already 0, yet the clamped result is still announced, which gives the first
  // entry in balances. The next amount exceeds the 32-bit range and must arrive unchanged.
  PlayerProfile::SetSoftCurrency(-5);
  PlayerProfile::SetSoftCurrency(3'000'000'000LL);
  PlayerProfile::SetCurrentLevel(-1);
  EXPECT_EQ(PlayerProfile::CurrentLevel(), 0);
  EXPECT_EQ(balances, (std::vector<std::int64_t>{0, 3'000'000'000LL}));

  PlayerProfile::SetSoundDisabled(true);
  EXPECT_EQ(engine::Application::MasterVolume(), 0.0f);
  PlayerProfile::SetVibroDisabled(true);
  EXPECT_TRUE(engine::Application::HapticsDisabled());
  PlayerProfile::SetSoundDisabled(false);
  EXPECT_EQ(engine::Application::MasterVolume(), 1.0f);
  EXPECT_EQ(sound, (std::vector<bool>{true, false}));
  EXPECT_EQ(vibro, (std::vector<bool>{true}));

  auto rate = PlayerProfile::RateUsData();
  rate.RateUsLevels = 4;
  EXPECT_EQ(PlayerProfile::RateUsData().RateUsLevels, 0) << "a read must be a copy";
  PlayerProfile::SetRateUsData(rate);
  EXPECT_EQ(PlayerProfile::RateUsData().RateUsLevels, 4);

  EXPECT_FALSE(fs::exists(SavePath()));
}

}  // namespace
