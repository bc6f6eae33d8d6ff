/*
 * Checks how damaged saves are kept: Keep copies the save to a sibling file named after the UTC
 * time it is given, returns an empty string or an error, and hands back the copy's path. It also
 * prunes, so List never shows more than BadSaveCopies::Kept copies here, oldest on disk first. The
 * tests pass the time in themselves, which makes the names predictable, and set file ages by hand
 * where name order and age must disagree.
 */
#include "profile/BadSaveCopies.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using spa_test::ScratchDir;
using spa_test::ReadWhole;
using Profile::BadSaveCopies;
using std::chrono::seconds;

// 2024-03-05 06:07:08 UTC
const std::chrono::system_clock::time_point kMorning{seconds(1709618828)};

TEST(BadSaveCopies, ACopyIsNamedAfterItsUtcTimeAndHoldsTheFileAsItWas) {
  ScratchDir dir;
  const fs::path save = dir.path() / "PlayerData.dat";
  std::ofstream(save) << "damaged";
  std::string copy;
  ASSERT_EQ(BadSaveCopies::Keep(save.string(), kMorning, copy), "");
  EXPECT_EQ(fs::path(copy).filename(), "PlayerData.dat.bad-20240305T060708Z");
  // Writing to the save again shows that the copy has its own storage; a hard link to the same
  // file would now read "replaced later".
  std::ofstream(save) << "replaced later";
  EXPECT_EQ(ReadWhole(copy), "damaged");
  EXPECT_EQ(ReadWhole(save), "replaced later");
}

TEST(BadSaveCopies, CopiesOfOneSecondGetNumbersAndOnlyTheNewestFiveStay) {
  ScratchDir dir;
  const fs::path save = dir.path() / "PlayerData.dat";
  std::ofstream(dir.path() / "PlayerData.dat.bak") << "not ours";
  // Seven copies for five places. Contents 0 and 1, named 060708Z and plain 060709Z, are pruned,
  // and 2 to 6 stay. The first copy of a second has no suffix and the next one gets -2, so the
  // three of 060709Z end in nothing, -2 and -3.
  const std::chrono::system_clock::time_point times[] = {
      kMorning, kMorning + seconds(1), kMorning + seconds(1), kMorning + seconds(1),
      kMorning + seconds(2), kMorning + seconds(2), kMorning + seconds(3)};
  int n = 0;
  for (const auto& when : times) {
    std::ofstream(save, std::ios::trunc) << "damaged " << n++;
    std::string copy;
    ASSERT_EQ(BadSaveCopies::Keep(save.string(), when, copy), "");
  }
  std::vector<std::string> names;
  for (const std::string& p : BadSaveCopies::List(save.string())) names.push_back(fs::path(p).filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"PlayerData.dat.bad-20240305T060709Z-2",
                                             "PlayerData.dat.bad-20240305T060709Z-3",
                                             "PlayerData.dat.bad-20240305T060710Z",
                                             "PlayerData.dat.bad-20240305T060710Z-2",
                                             "PlayerData.dat.bad-20240305T060711Z"}));
  EXPECT_EQ(ReadWhole(dir.path() / names.back()), "damaged 6");
  EXPECT_EQ(ReadWhole(dir.path() / names.front()), "damaged 2");
  // Shares the save's name as a prefix but not the .bad- part, so pruning must pass it by.
  EXPECT_TRUE(fs::exists(dir.path() / "PlayerData.dat.bak"));
  EXPECT_EQ(ReadWhole(save), "damaged 6") << "the save itself is never changed";
}

TEST(BadSaveCopies, CopiesArePrunedByAgeOnDiskAndTheNewCopyStaysAfterTheClockWentBack) {
  ScratchDir dir;
  const fs::path save = dir.path() / "PlayerData.dat";
  // Five copies made while the clock said 2099; their age on disk, oldest
  // first, is the opposite of their names' order.
  const auto now = fs::file_time_type::clock::now();
  // i = 0 makes 20990101, one hour old, and i = 4 makes 20990105, five hours old. The new copy is
  // the sixth file, so 20990105 has to go and 20990104 becomes the front of the list.
  for (int i = 0; i < BadSaveCopies::Kept; ++i) {
    const fs::path old = dir.path() / ("PlayerData.dat.bad-2099010" + std::to_string(i + 1) + "T000000Z");
    std::ofstream(old) << "old " << i;
    fs::last_write_time(old, now - std::chrono::hours(i + 1));
  }
  std::ofstream(save) << "damaged now";
  std::string copy;
  // kMorning lies in 2024, so the new name sorts before the 2099 ones. Pruning by name would
  // delete the very copy just made.
  ASSERT_EQ(BadSaveCopies::Keep(save.string(), kMorning, copy), "");
  ASSERT_TRUE(fs::exists(copy)) << "the copy just made was pruned";
  EXPECT_EQ(ReadWhole(copy), "damaged now");
  const std::vector<std::string> kept = BadSaveCopies::List(save.string());
  ASSERT_EQ(kept.size(), static_cast<std::size_t>(BadSaveCopies::Kept));
  EXPECT_EQ(kept.back(), copy) << "newest on disk last";
  EXPECT_EQ(fs::path(kept.front()).filename(), "PlayerData.dat.bad-20990104T000000Z");
  EXPECT_FALSE(fs::exists(dir.path() / "PlayerData.dat.bad-20990105T000000Z")) << "the oldest on disk goes";
}

TEST(BadSaveCopies, ASaveThatIsALinkIsCopiedByContentBesideTheLink) {
  ScratchDir dir;
  fs::create_directories(dir.path() / "elsewhere");
  std::ofstream(dir.path() / "elsewhere" / "real.dat") << "damaged";
  const fs::path save = dir.path() / "PlayerData.dat";
  fs::create_symlink(dir.path() / "elsewhere" / "real.dat", save);
  std::string copy;
  ASSERT_EQ(BadSaveCopies::Keep(save.string(), kMorning, copy), "");
  EXPECT_EQ(fs::path(copy).parent_path(), dir.path());
  EXPECT_FALSE(fs::is_symlink(copy)) << "a copy of the link would follow the target's next change";
  EXPECT_EQ(ReadWhole(copy), "damaged");
  EXPECT_TRUE(fs::is_symlink(save));
}

TEST(BadSaveCopies, NothingToCopyIsAFailureWithAMessage) {
  ScratchDir dir;
  std::string copy;
  const std::string error = BadSaveCopies::Keep((dir.path() / "PlayerData.dat").string(), kMorning, copy);
  EXPECT_NE(error.find("cannot keep"), std::string::npos) << error;
  EXPECT_TRUE(BadSaveCopies::List((dir.path() / "PlayerData.dat").string()).empty());
  // A failed Keep must not leave an empty or partial copy behind, which List could later offer as
  // a damaged save.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 0);
}

}  // namespace
