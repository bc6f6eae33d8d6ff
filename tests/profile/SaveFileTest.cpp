// What reading the save file makes of each thing that can be at its path.
#include "profile/SaveFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "profile/support/ProfileFixture.h"

namespace {

namespace fs = std::filesystem;
using Outcome = Profile::SaveFileRead::Outcome;
using Profile::PlayerData;

using SaveFileTest = TestSupport::ProfileFixture;

// Each case puts one thing at the save path, reads it, and compares the outcome and a piece of the
// error text. EXPECT is used in the loop, so one failing case does not hide the ones after it.
TEST_F(SaveFileTest, ReadTellsAFirstRunFromAnObstacleFromADamagedFile) {
  PlayerData saved;
  saved.CurrentLevel = 2;
  saved.SoftCurrency = 5000;
  const std::vector<std::uint8_t> good = Profile::BinaryRecordSerializer{}.Serialize(saved);
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> place;  // puts something at the save path
    Outcome outcome;
    const char* says;  // part of the error (Inaccessible, Damaged)
  };
  // The inner lambda holds its own copy of the bytes, because it runs long after this call has
  // returned. It ignores the path it is given: WriteBytes writes to SavePath(), the same place.
  auto bytes = [this](std::vector<std::uint8_t> b) { return [this, b](const fs::path&) { WriteBytes(b); }; };
  const Case cases[] = {
      {"nothing", [](const fs::path&) {}, Outcome::Missing, ""},
      {"a link to nothing", [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone", p); },
       Outcome::Missing, ""},
      {"a good save", bytes(good), Outcome::Loaded, ""},
      {"a link to a good save", [&](const fs::path& p) {
         WriteBytes(good);
         // The good file is moved aside so that the link can take its name. The link's target is
         // relative, so it is resolved from the link's own folder and finds real.dat there.
         fs::rename(p, p.parent_path() / "real.dat");
         fs::create_symlink("real.dat", p);
       }, Outcome::Loaded, ""},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, Outcome::Inaccessible,
       "is a FIFO"},
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }, Outcome::Inaccessible, "is a directory"},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, Outcome::Inaccessible,
       "character device"},
      {"a link that loops", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }, Outcome::Inaccessible,
       "cannot open"},
      {"cut to 544 bytes", bytes({good.begin(), good.end() - 1}), Outcome::Damaged, "stream ends"},
      {"one header byte changed", bytes([&] {
         // A copy is changed, so the other cases keep the good bytes. The length stays the same,
         // which leaves the header as the one thing wrong.
         auto b = good;
         b[0] = 0x01;
         return b;
       }()), Outcome::Damaged, "serialization header"},
      {"70 KiB of zeros", bytes(std::vector<std::uint8_t>(70 * 1024, 0)), Outcome::Damaged, "larger than 64 KiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case left. Links are removed and not followed, so /dev/zero is not
    // touched. The folder is made again because mkfifo and create_symlink do not create it.
    fs::remove_all(DataDir());
    fs::create_directories(DataDir());
    // A failed ASSERT inside a case leaves just that lambda; the read below still runs.
    c.place(SavePath());
    PlayerData out;
    const Profile::SaveFileRead read = Profile::SaveFile::Read(SavePath().string(), Profile::BinaryRecordSerializer{}, out);
    EXPECT_EQ(read.outcome, c.outcome) << read.error;
    // An empty text is found in every string, so the Missing and Loaded cases put no demand on the
    // error.
    EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    if (c.outcome == Outcome::Loaded) {
      EXPECT_EQ(out, saved);
    }
    EXPECT_TRUE(read.lostFields.empty());
  }
}

// As root the permission bits do not stop a read, so there is nothing to see.
TEST_F(SaveFileTest, AFileThatMayNotBeReadIsAnObstacleNotAFirstRun) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads files whatever their permission bits";
  WriteSave(PlayerData{});
  fs::permissions(SavePath(), fs::perms::none);
  PlayerData out;
  const auto read = Profile::SaveFile::Read(SavePath().string(), Profile::BinaryRecordSerializer{}, out);
  // The bits are put back before the checks; the outcome and its error are already held in read.
  fs::permissions(SavePath(), fs::perms::owner_all);
  EXPECT_EQ(read.outcome, Outcome::Inaccessible);
  EXPECT_NE(read.error.find("Permission denied"), std::string::npos) << read.error;
}

TEST_F(SaveFileTest, AFieldThatCannotBeReadIsReportedAndTheRestLoads) {
  PlayerData saved;
  saved.CurrentLevel = 2;
  saved.SoftCurrency = 5000;
  std::vector<std::uint8_t> bytes = Profile::BinaryRecordSerializer{}.Serialize(saved);
  // One byte changes and the length does not, so the stream can still be followed to its end and a
  // single field is lost.
  bytes[531] = 7;  // TutorialIsDone
  WriteBytes(bytes);
  PlayerData out;
  const auto read = Profile::SaveFile::Read(SavePath().string(), Profile::BinaryRecordSerializer{}, out);
  EXPECT_EQ(read.outcome, Outcome::Loaded);
  ASSERT_EQ(read.lostFields.size(), 1u);
  EXPECT_NE(read.lostFields[0].find("TutorialIsDone"), std::string::npos) << read.lostFields[0];
  // Equality holds despite the lost field because saved left it at its default, and out has to end
  // up with that same default.
  EXPECT_EQ(out, saved);
}

}  // namespace
