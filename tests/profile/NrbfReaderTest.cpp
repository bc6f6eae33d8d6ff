/*
 * Feeds byte streams to the reader, mostly through BinaryRecordSerializer, and checks which ones
 * load, which fail and which lose a single field. The streams come from three sources: serialized
 * PlayerData with chosen bytes changed, records built by hand and passed to NrbfWriter, and raw
 * bytes laid down with StreamBytes. An empty string from the load means success, and any other
 * string is the reason for failure. The fixed offsets hold only for the 545-byte layout with its
 * present class, member and library names, so renaming one of them moves the offsets behind it.
 */
#include "profile/NrbfReader.h"

#include <gtest/gtest.h>

#include "profile/BinaryRecordSerializer.h"
#include "profile/NrbfWriter.h"
#include "profile/support/StreamBytes.h"

namespace {

using Profile::BinaryRecordSerializer;
using Profile::PlayerData;
using TestSupport::StreamBytes;

// Gives the bytes that the edited offsets below refer to. The stored values have fixed widths, so
// an offset is the same whatever values the record holds.
std::vector<std::uint8_t> FileOf(const PlayerData& d) { return BinaryRecordSerializer{}.Serialize(d); }

std::string Load(const std::vector<std::uint8_t>& bytes, PlayerData& out) {
  return BinaryRecordSerializer{}.Deserialize(bytes, out);
}

// Tries each length from 0 to 544, so a stream that lacks nothing but its final message end byte
// must fail too.
TEST(NrbfReader, EveryTruncationOfASaveFileFailsWithAMessage) {
  const std::vector<std::uint8_t> full = FileOf(PlayerData{});
  for (std::size_t length = 0; length < full.size(); ++length) {
    const std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
    PlayerData out;
    const std::string error = Load(cut, out);
    EXPECT_FALSE(error.empty()) << "a file cut to " << length << " bytes loaded";
  }
}

TEST(NrbfReader, DamagedStructureFailsWithAClearMessage) {
  struct Case {
    const char* what;
    std::size_t offset;
    std::uint8_t byte;
    const char* message;
  };
  // Each case changes one byte, and the expected text shows which check caught it. For example,
  // byte 98 is the length prefix 18 of the class name. As 0xFF it continues into the next byte,
  // 'P' (0x50), and reads as 127 + 80 * 128 = 10367, more than the file holds. Byte 120 is the
  // high byte of the member count 11, which becomes 0x7F00000B, or 2130706443.
  const Case cases[] = {
      {"not a header", 0, 0x01, "serialization header"},
      {"other stream version", 9, 2, "version"},
      {"root id not the header's", 1, 7, "header names root"},
      {"record kind the game never writes", 93, 0x01, "unsupported record kind"},
      {"class name length beyond the file", 98, 0xFF, "claims"},
      {"member count beyond the file", 120, 0x7F, "bad member count"},
      {"unknown member kind", 281, 9, "bad member kind"},
      {"unknown primitive type", 292, 0, "bad primitive type"},
      {"undeclared library", 329, 5, "has not declared"},
      {"no message end", 544, 0x05, "message end"},
  };
  const std::vector<std::uint8_t> good = FileOf(PlayerData{});
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one case's damage out of the next.
    std::vector<std::uint8_t> bad = good;
    bad[c.offset] = c.byte;
    PlayerData out;
    const std::string error = Load(bad, out);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": got '" << error << "'";
  }
}

TEST(NrbfReader, WrongRootClassIsALoadFailure) {
  Profile::NrbfRecord other("Profile.Other");
  other.AddInt32("Version", 1);
  PlayerData out;
  const std::string error = Load(Profile::NrbfWriter::Write(other, "Lib"), out);
  // The message has to name the class that was found, even though the stream itself is well formed
  // and has a familiar member name.
  EXPECT_NE(error.find("Profile.Other"), std::string::npos) << error;
}

TEST(NrbfReader, DeeplyNestedRecordsFailInsteadOfExhaustingTheStack) {
  StreamBytes s;
  s.Header().Library();
  // Each record has one member of kind 4, a class, so its value is the next record and the nesting
  // grows by one per pass. The stream stops after the last header without a value or a message
  // end. The depth message is therefore required by name, since running out of bytes would also be
  // a failure.
  for (int i = 0; i < 10000; ++i) s.U8(0x05).I32(i + 1).Str("N").I32(1).Str("n").U8(4).Str("N").I32(2).I32(2);
  const auto result = Profile::NrbfReader::Read(s.bytes);
  EXPECT_FALSE(result.Ok());
  EXPECT_NE(result.error.find("nested deeper"), std::string::npos) << result.error;
}

// A hand-written player record with members the game does not declare, of
// every kind of value the reader must step over, around two it does know.
TEST(NrbfReader, UnknownMembersAreSkippedByTheirDeclaredType) {
  // Members have no separators or lengths of their own, so stepping over one by the wrong width
  // would misplace those after it. CurrentLevel and SoftCurrency follow skipped members and show
  // whether the reader is still in step.
  StreamBytes s;
  s.Header().Library();
  s.U8(0x05).I32(1).Str("Profile.PlayerData").I32(7);
  for (const char* n : {"OldInt16", "CurrentLevel", "OldDouble", "OldName", "OldChar", "OldDecimal", "SoftCurrency"}) {
    s.Str(n);
  }
  s.U8(0).U8(0).U8(0).U8(1).U8(0).U8(0).U8(0);  // kinds: String for OldName
  // Six type bytes serve seven members, in member order: Int16, Int32, Double, Char, Decimal and
  // Int64. A reader that expected one for OldName as well would take the rest from the wrong
  // place.
  s.U8(7).U8(8).U8(6).U8(3).U8(5).U8(9);        // additional info: none for the string
  s.I32(2);
  s.I16(-2).I32(42).F64(2.5);
  // A string member is a record of its own, with a kind byte and an object id before the text.
  s.U8(0x06).I32(5).Str("grumpy");
  s.U8(0xC3).U8(0xA9);  // a two-byte UTF-8 char
  // A decimal is stored as length-prefixed text, so its width is known only once the prefix is
  // read.
  s.Str("12.50");
  // This value needs more than 32 bits, so reading just four bytes would change it.
  s.I64(5000000000LL);
  s.U8(0x0B);

  PlayerData out;
  ASSERT_EQ(Load(s.bytes, out), "");
  EXPECT_EQ(out.CurrentLevel, 42);
  EXPECT_EQ(out.SoftCurrency, 5000000000LL);
}

TEST(NrbfReader, MissingMembersKeepTheirNewRecordValues) {
  // Both the root and the nested record leave out members, so defaults have to be filled in at
  // both levels.
  Profile::NrbfRecord root("Profile.PlayerData");
  root.AddInt32("TutorialStep", 4);
  Profile::NrbfRecord rate("Data.RateUs.RateUsData");
  rate.AddInt32("RateUsLevels", 9);
  root.AddRecord("RateUsData", std::move(rate));
  PlayerData out;
  out.CurrentLevel = 99;  // must not leak through: loading starts from a new record
  ASSERT_EQ(Load(Profile::NrbfWriter::Write(root, "Lib"), out), "");
  PlayerData expected;
  expected.TutorialStep = 4;
  expected.RateUsData.RateUsLevels = 9;
  EXPECT_EQ(out, expected);
}

// A damaged member costs its own field, never the level and coins beside it.
TEST(NrbfReader, KnownMemberOfTheWrongTypeLosesOnlyThatField) {
  PlayerData saved;
  saved.CurrentLevel = 2;
  saved.SoftCurrency = 5000;
  saved.SoundDisabled = true;
  saved.TutorialStep = 3;
  saved.RateUsData.RateUsLevels = 4;
  const std::vector<std::uint8_t> good = FileOf(saved);

  // Each case pairs a stream with the record it should still yield. Comparing the whole record
  // shows that the neighbours of the lost field survived.
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* lost;  // what the one lost-field message must say
    PlayerData expected;
  };
  // Builds an expectation from a copy of the saved record with the lost field put back to its
  // new-record value.
  auto without = [&](auto clear) {
    PlayerData d = saved;
    clear(d);
    return d;
  };
  std::vector<std::uint8_t> badBool = good;
  // A Boolean takes one byte whatever it holds, so the reader can stay in step after a bad one and
  // go on with the next member.
  badBool[350] = 2;  // SoundDisabled
  std::vector<std::uint8_t> badNestedBool = good;
  badNestedBool[509] = 0xFF;  // RateUsFirstCancel

  // The same record written with TutorialStep as an Int64 and RateUsData of another class.
  Profile::NrbfRecord retyped("Profile.PlayerData");
  // Members left out here, such as Version, are at their defaults in the saved record too, so
  // their absence does not alter the expected result.
  retyped.AddInt32("CurrentLevel", 2);
  retyped.AddInt64("SoftCurrency", 5000);
  retyped.AddBool("SoundDisabled", true);
  retyped.AddInt64("TutorialStep", 3);
  Profile::NrbfRecord rate("Data.RateUs.RateUsData");
  rate.AddInt32("RateUsLevels", 4);
  retyped.AddRecord("RateUsData", std::move(rate));
  Profile::NrbfRecord otherClass("Profile.PlayerData");
  otherClass.AddInt32("CurrentLevel", 2);
  otherClass.AddInt64("SoftCurrency", 5000);
  otherClass.AddBool("SoundDisabled", true);
  otherClass.AddInt32("TutorialStep", 3);
  // The class name alone makes the nested record unusable, so all of RateUsData falls back to
  // defaults, and the saved RateUsLevels of 4 is lost with it.
  otherClass.AddRecord("RateUsData", Profile::NrbfRecord("Data.Other"));

  const Case cases[] = {
      {"a Boolean byte of 2", badBool, "SoundDisabled holds a Boolean byte 2 (neither 0 nor 1)",
       without([](PlayerData& d) { d.SoundDisabled = false; })},
      {"a nested Boolean byte of 255", badNestedBool, "RateUsFirstCancel holds a Boolean byte 255",
       without([](PlayerData& d) { d.RateUsData.RateUsFirstCancel = false; })},
      {"an Int64 where an Int32 belongs", Profile::NrbfWriter::Write(retyped, "Lib"),
       "TutorialStep holds Int64, expected Int32", without([](PlayerData& d) { d.TutorialStep = 0; })},
      {"a nested record of another class", Profile::NrbfWriter::Write(otherClass, "Lib"),
       "RateUsData holds Data.Other, expected Data.RateUs.RateUsData",
       without([](PlayerData& d) { d.RateUsData = {}; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerData out;
    // This overload reports dropped fields separately from the returned error, so a load can
    // succeed and still say what it lost.
    std::vector<std::string> lost;
    ASSERT_EQ(BinaryRecordSerializer{}.Deserialize(c.bytes, out, lost), "");
    // One fault must give exactly one message. The assert also guards the index on the next line.
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_NE(lost[0].find(c.lost), std::string::npos) << lost[0];
    EXPECT_EQ(out, c.expected);
  }
}

TEST(NrbfReader, RoundTripKeepsEveryFieldIncludingLargeAndNegativeValues) {
  PlayerData d;
  d.Version = 1;
  d.CurrentLevel = 12;
  // 2147483665 is just past the 32-bit signed range, so narrowing anywhere on the way would show.
  d.SoftCurrency = (1LL << 31) + 17;
  // SoundDisabled stays false beside it, so mixing up the two neighbouring switches would fail the
  // comparison.
  d.VibroDisabled = true;
  d.RateUsData.RateUsFirstCancel = true;
  d.RateUsData.RateUsSecondCancel = true;
  d.RateUsData.RateUsLevels = 2;
  d.RateUsData.RateUsSessionsPlayed = 40;
  d.RateUsData.LastCancelTime = -86400;
  d.TotalSessionsPlayed = 55;
  d.TutorialIsDone = true;
  d.TutorialStep = 3;
  d.UnlockedSeatsIndex = 4;
  d.UnlockedTablesIndex = 5;
  PlayerData out;
  ASSERT_EQ(Load(FileOf(d), out), "");
  EXPECT_EQ(out, d);
}

}  // namespace
