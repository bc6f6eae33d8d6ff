/*
 * Checks a background writer that takes a path and bytes through Submit and lets a newer write
 * replace one still waiting. WaitIdle has to come before the file or the outcomes are read, while
 * destroying the writer also finishes what was handed over. TakeOutcomes collects the results,
 * with an empty entry for success.
 */
#include "profile/SaveWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using spa_test::ScratchDir;
using spa_test::ReadBytes;

std::vector<std::uint8_t> Bytes(std::size_t n, std::uint8_t v) { return std::vector<std::uint8_t>(n, v); }

TEST(SaveWriter, TheNewestWriteLandsAndEveryWriteDoneReportsItsOutcomeInOrder) {
  ScratchDir dir;
  const std::string file = (dir.path() / "PlayerData.dat").string();
  const std::string nowhere = (dir.path() / "gone" / "PlayerData.dat").string();
  Profile::SaveWriter writer;
  std::vector<std::string> outcomes;
  for (std::uint8_t v = 1; v <= 20; ++v) writer.Submit(file, Bytes(545, v));
  writer.WaitIdle();
  EXPECT_TRUE(writer.HasUntaken());
  EXPECT_EQ(ReadBytes(file), Bytes(545, 20)) << "a write waiting its turn gives way to a newer one";
  writer.TakeOutcomes(outcomes);
  EXPECT_FALSE(writer.HasUntaken());
  ASSERT_GE(outcomes.size(), 1u);
  // How many of the 20 submissions reach the disk depends on timing, since a waiting one gives way
  // to the next; only these bounds are fixed.
  ASSERT_LE(outcomes.size(), 20u);
  for (const std::string& o : outcomes) EXPECT_EQ(o, "");

  // A failure comes back as what failed, after the good write before it.
  outcomes.clear();
  writer.Submit(file, Bytes(10, 0x0A));
  // Waiting here keeps the first write from being displaced by the second, which could leave one
  // outcome instead of two.
  writer.WaitIdle();
  writer.Submit(nowhere, Bytes(10, 0x0B));
  writer.WaitIdle();
  writer.TakeOutcomes(outcomes);
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[0], "");
  EXPECT_NE(outcomes[1].find("cannot create a temporary file in"), std::string::npos) << outcomes[1];
  EXPECT_EQ(ReadBytes(file), Bytes(10, 0x0A));
}

TEST(SaveWriter, AWriteHandedOverIsOnTheDiskOnceTheWriterIsGone) {
  ScratchDir dir;
  const fs::path file = dir.path() / "PlayerData.dat";
  {
    Profile::SaveWriter idle;  // never handed anything: no thread to end
  }
  {
    Profile::SaveWriter writer;
    writer.Submit(file.string(), Bytes(545, 0x11));
    writer.Submit(file.string(), Bytes(545, 0x22));
  }
  EXPECT_EQ(ReadBytes(file), Bytes(545, 0x22));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
      << "no temporary file left";
}

}  // namespace
