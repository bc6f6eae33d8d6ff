/*
 * Checks Profile::AtomicFile against real files, each test in a scratch directory of its own.
 * Replace is judged by the message it returns (empty on success), by the bytes then found at the
 * destination and by the number of directory entries left, which gives away a forgotten temporary
 * file. The later tests put symbolic links in the path: writing and cleaning up must then reach
 * the link's target while the link itself stays.
 */
#include "profile/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/FileSizeLimit.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using spa_test::FileSizeLimit;
using spa_test::ScratchDir;
using spa_test::ReadBytes;

std::vector<std::uint8_t> Bytes(std::size_t n, std::uint8_t v) { return std::vector<std::uint8_t>(n, v); }

// Counts direct entries of every kind, dot-named ones included, without descending into
// subdirectories, so a leftover temporary raises the count.
std::size_t EntriesIn(const fs::path& dir) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  ScratchDir dir;
  const fs::path file = dir.path() / "PlayerData.dat";
  ASSERT_EQ(Profile::AtomicFile::Replace(file.string(), Bytes(900, 0xAA)), "");
  ASSERT_EQ(Profile::AtomicFile::Replace(file.string(), Bytes(545, 0x11)), "");
  EXPECT_EQ(ReadBytes(file), Bytes(545, 0x11));  // shorter content: nothing of the old tail remains
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST(AtomicFile, WriteThatFailsMidwayKeepsTheOldFile) {
  ScratchDir dir;
  const fs::path file = dir.path() / "PlayerData.dat";
  ASSERT_EQ(Profile::AtomicFile::Replace(file.string(), Bytes(545, 0x22)), "");

  // A file-size limit makes the write fail part way, as a full disk would.
  FileSizeLimit limit(100);
  // Without a limit in force Replace would simply succeed, so the test stops here instead of
  // failing later for a misleading reason. With it, 545 bytes cannot fit into 100.
  ASSERT_TRUE(limit.Holds());
  const std::string error = Profile::AtomicFile::Replace(file.string(), Bytes(545, 0x33));
  limit.Lift();

  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(file), Bytes(545, 0x22));
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST(AtomicFile, TargetThatIsADirectoryIsRefusedAndLeftAlone) {
  ScratchDir dir;
  const fs::path target = dir.path() / "PlayerData.dat";
  fs::create_directory(target);
  // The file inside shows later that the directory was neither emptied nor swapped for another.
  std::ofstream(target / "keep") << "x";
  const std::string error = Profile::AtomicFile::Replace(target.string(), Bytes(545, 0x44));
  EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
  EXPECT_TRUE(fs::exists(target / "keep"));
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

}  // namespace

namespace {

TEST(AtomicFile, ALinkStaysALinkAndItsTargetIsReplaced) {
  ScratchDir dir;
  fs::create_directories(dir.path() / "a" / "b");
  const fs::path target = dir.path() / "a" / "b" / "real.dat";
  const fs::path middle = dir.path() / "a" / "middle.dat";
  const fs::path file = dir.path() / "PlayerData.dat";
  ASSERT_EQ(Profile::AtomicFile::Replace(target.string(), Bytes(10, 0x01)), "");
  // Seen from a/middle.dat this means a/b/real.dat; resolved against the scratch root or the
  // working directory it would name a different path.
  fs::create_symlink("b/real.dat", middle);  // relative to the link's own folder
  fs::create_symlink(middle, file);
  EXPECT_EQ(Profile::AtomicFile::ResolveLinks(file.string()), (dir.path() / "a" / "b" / "real.dat").string());

  ASSERT_EQ(Profile::AtomicFile::Replace(file.string(), Bytes(545, 0x55)), "");
  // Renaming the new content over the path as given would have turned the link into a plain file.
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_TRUE(fs::is_symlink(middle));
  EXPECT_EQ(ReadBytes(target), Bytes(545, 0x55));
  EXPECT_EQ(EntriesIn(dir.path() / "a" / "b"), 1u);
}

TEST(AtomicFile, ALinkToNothingYetGetsItsTargetCreated) {
  ScratchDir dir;
  const fs::path file = dir.path() / "PlayerData.dat";
  fs::create_symlink("later.dat", file);
  ASSERT_EQ(Profile::AtomicFile::Replace(file.string(), Bytes(5, 0x07)), "");
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(ReadBytes(dir.path() / "later.dat"), Bytes(5, 0x07));
}

TEST(AtomicFile, StaleTemporariesAreRemovedNextToTheFileAndNextToItsTarget) {
  ScratchDir dir;
  fs::create_directories(dir.path() / "elsewhere");
  const fs::path file = dir.path() / "PlayerData.dat";
  fs::create_symlink(dir.path() / "elsewhere" / "real.dat", file);
  // Each leftover carries the name of the file it stood in for: the link's name beside the link,
  // the target's name beside the target. Both folders have to be searched to reach the count of 2.
  for (const fs::path& stale : {dir.path() / ".PlayerData.dat.tmp-AAAAAA", dir.path() / "elsewhere" / ".real.dat.tmp-BBBBBB"}) {
    std::ofstream(stale) << "torn";
  }
  std::ofstream(dir.path() / ".Other.dat.tmp-CCCCCC") << "another file's";
  EXPECT_EQ(Profile::AtomicFile::RemoveStaleTemporaries(file.string()), 2);
  // real.dat was never made, so the folder is empty once its one leftover is gone.
  EXPECT_EQ(EntriesIn(dir.path() / "elsewhere"), 0u);
  EXPECT_TRUE(fs::exists(dir.path() / ".Other.dat.tmp-CCCCCC"));
  EXPECT_EQ(Profile::AtomicFile::RemoveStaleTemporaries(file.string()), 0);
}

}  // namespace
