// Reading and writing replays: what comes back, and what a damaged file says.
#include <gtest/gtest.h>

#include "debug/Replay.h"

// Fills the replay with values that a careless format would lose, then compares the parsed copy
// field by field.
TEST(Replay, WhatIsWrittenReadsBackTheSame) {
  Debug::Replay replay;
  replay.gameVersion = "0.1.0";
  // The largest 64-bit unsigned value: reading it as a signed number or through a double would
  // change it.
  replay.seed = 18446744073709551615ull;
  replay.levelsChecksum = 0x0123456789abcdefull;
  replay.unixTime = 1798000000;
  // Holds a zero byte and 0xff, so neither may end or alter the data. The settings below hold a
  // line break, which must not split their line in the file.
  replay.startSave = std::vector<std::uint8_t>{0x00, 0x01, 0xff, 0x7f};
  replay.startSettings = std::vector<std::uint8_t>{'R', '=', '1', '\n'};
  Debug::ReplayEvent tap;
  tap.frame = 17;
  tap.topLeftPixels = {106.315224f, 1375.29053f};
  Debug::ReplayEvent before;
  before.isTap = false;
  before.action = "FailLevel";
  before.frame = 60;
  before.beforeFrame = true;
  // Differs from the event above in its frame and in running within the frame instead of before
  // it. Events go in by rising frame, since the parser refuses frames that go backwards.
  Debug::ReplayEvent inside = before;
  inside.beforeFrame = false;
  inside.frame = 61;
  replay.events = {tap, before, inside};
  // Each check carries one short checksum per frame since the check before it: 60 for frames 1 to
  // 60, then a single one for frame 61.
  replay.checks = {{60, 0xfedcba9876543210ull, std::vector<std::uint16_t>(60, 0xbeef)}, {61, 7, {0x0001}}};
  replay.end = Debug::ReplayCheck{61, 42, {}};

  Debug::Replay back;
  std::string error;
  // Must stop here on failure, as the lines below index into what was parsed.
  ASSERT_TRUE(Debug::Replay::Parse("r.txt", replay.Format(), back, error)) << error;
  EXPECT_EQ(back.gameVersion, "0.1.0");
  EXPECT_EQ(back.seed, replay.seed);
  EXPECT_EQ(back.levelsChecksum, replay.levelsChecksum);
  EXPECT_EQ(back.unixTime, replay.unixTime);
  EXPECT_EQ(back.startSave, replay.startSave);
  EXPECT_EQ(back.startSettings, replay.startSettings);
  ASSERT_EQ(back.events.size(), 3u);
  // Tap points come back to the bit: a replay taps where the player did.
  EXPECT_EQ(back.events[0].topLeftPixels, tap.topLeftPixels);
  EXPECT_EQ(back.events[0].frame, 17);
  EXPECT_TRUE(back.events[1].beforeFrame);
  EXPECT_FALSE(back.events[2].beforeFrame);
  EXPECT_EQ(back.events[2].action, "FailLevel");
  ASSERT_EQ(back.checks.size(), 2u);
  EXPECT_EQ(back.checks[0].checksum, 0xfedcba9876543210ull);
  EXPECT_EQ(back.checks[0].frames, replay.checks[0].frames);
  ASSERT_TRUE(back.end.has_value());
  EXPECT_EQ(back.end->checksum, 42u);
  // Formatting the copy again also covers what is not compared above, such as the second check and
  // the end's frame.
  EXPECT_EQ(back.Format(), replay.Format());
}

// Time is turned into a frame at 60 per second. The end line is optional, and a remark after the
// tap is ignored.
TEST(Replay, ALineWrittenByHandWithoutAFrameTakesEffectWhereATapScriptWouldPutIt) {
  Debug::Replay replay;
  std::string error;
  ASSERT_TRUE(Debug::Replay::Parse("r.txt", "# spa replay 1\n# seed 3\n2 tap 540 960  # the middle\n", replay, error))
      << error;
  ASSERT_EQ(replay.events.size(), 1u);
  // Queued in the frame that reaches 2 s (frame 120), handed out in the next.
  EXPECT_EQ(replay.events[0].frame, 121);
  EXPECT_FALSE(replay.end.has_value());
}

// The numeric cases probe the limits: 6e22 seconds would overflow a 64-bit frame count, and the
// frame limit is 366 days x 86400 s x 60 = 1897344000.
TEST(Replay, ADamagedReplayIsRefusedWithItsFileAndLine) {
  const std::string head = "# spa replay 1\n# seed 5\n";
  struct Case {
    std::string text;
    // Only the start of the expected message, since some messages go on after it.
    const char* error;
  } cases[] = {
      {"", "r.txt:1: not a replay: the file is empty"},
      {"0.5 tap 1 2 frame 3\n", "r.txt:1: not a replay"},
      {"# spa replay 2\n", "r.txt:1: replay format 2 is newer than this game reads (1)"},
      {"# spa replay 1\n0.5 tap 1 2 frame 3\n", "r.txt:1: the header names no seed"},
      {head + "# seed many\n", "r.txt:3: expected \"# seed <number>\""},
      {head + "# start-save 0g\n", "r.txt:3: the start save is not an even number of hex digits"},
      {head + "# start-save abc\n", "r.txt:3: the start save is not an even number of hex digits"},
      {head + "0.5 tap 1 2 frame 9\n0.6 tap 1 2 frame 8\n", "r.txt:4: frames must not go backwards"},
      {head + "0.5 tap 1 2 frame 0\n", "r.txt:3: expected \"frame <N>\""},
      {head + "6e22 tap 1 2\n", "r.txt:3: \"6e22\" is beyond a replay's 366 days"},
      {head + "1 tap 1 2 frame 9223372036854775807\n", "r.txt:3: expected \"frame <N>\" (N from 1 to 1897344000)"},
      {head + "0.5 tap 2000 2 frame 4\n", "r.txt:3: tap point is outside the 1080 x 1920 screen"},
      {head + "0.5 tap @Play\n", "r.txt:3: tap coordinates must be numbers"},
      {head + "0.5 debug Explode frame 4\n", "r.txt:3: \"Explode\" is not a debug action"},
      {head + "0.5 debug FailLevel frame 4 after\n", "r.txt:3: a debug action runs \"in\" or \"before\""},
      {head + "0.5 tap 1 2 frame 4 twice\n", "r.txt:3: unexpected \"twice\""},
      {head + "# check 60 xyz\n", "r.txt:3: expected \"# check <frame> <16 hex digits>"},
      {head + "# check 2 0000000000000001 000100020003\n", "r.txt:3: the frame checksums must be 4 hex digits"},
      {head + "# end 60 0000000000000001\n0.5 tap 1 2 frame 61\n", "r.txt:4: nothing may follow the end line"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so no error text is left over from the one before.
    Debug::Replay replay;
    std::string error;
    EXPECT_FALSE(Debug::Replay::Parse("r.txt", c.text, replay, error)) << c.text;
    // Searching backwards from position 0 can only match at the very start, so file and line must
    // come first.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << "for:\n" << c.text << "got: " << error;
  }
}
