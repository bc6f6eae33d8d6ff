/*
 * Pins down the bytes of the save file. NewRecordFile builds the expected file by hand from the
 * layout, and the serializer's output is compared with it, first for a default record and then for
 * one with every member set, where only the value bytes may differ. A small record tree written
 * directly through NrbfWriter shows how nested records are numbered. The last test checks that
 * refilling a kept record and buffer gives the same bytes as serializing afresh.
 */
#include "profile/NrbfWriter.h"

#include <gtest/gtest.h>

#include <cstring>

#include "profile/BinaryRecordSerializer.h"
#include "profile/support/StreamBytes.h"

namespace {

using TestSupport::StreamBytes;

// The save file of a new record, byte by byte as the file layout gives it.
std::vector<std::uint8_t> NewRecordFile() {
  // The order of these calls is the file order. Header and library fill bytes 0 to 92, so the root
  // record starts at 93.
  StreamBytes s;
  s.Header();
  s.Library();
  s.U8(0x05).I32(1).Str("Profile.PlayerData").I32(11);
  for (const char* name : {"Version", "CurrentLevel", "SoftCurrency", "VibroDisabled", "SoundDisabled",
                           "RateUsData", "TotalSessionsPlayed", "TutorialIsDone", "TutorialStep",
                           "UnlockedSeatsIndex", "UnlockedTablesIndex"}) {
    s.Str(name);
  }
  // One kind byte per member, in the order of the names above. The sixth, for RateUsData, is the
  // only nested record; its entry in the next line is therefore a class name and library id
  // instead of a single type byte.
  for (int kind : {0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0}) s.U8(static_cast<std::uint8_t>(kind));
  s.U8(8).U8(8).U8(9).U8(1).U8(1).Str("Data.RateUs.RateUsData").I32(2).U8(8).U8(1).U8(8).U8(8).U8(8);
  s.I32(2);
  // The root's values up to SoundDisabled: 4 + 4 + 8 + 1 + 1 = 18 bytes, from 333 to 350. The
  // nested record is written in place at 351, and the root's remaining values follow only after it
  // ends.
  s.I32(0).I32(0).I64(0).U8(0).U8(0);
  s.U8(0x05).I32(-3).Str("Data.RateUs.RateUsData").I32(6);
  for (const char* name : {"RateUsDeniedCompletely", "RateUsFirstCancel", "RateUsSecondCancel", "RateUsLevels",
                           "RateUsSessionsPlayed", "LastCancelTime"}) {
    s.Str(name);
  }
  for (int i = 0; i < 6; ++i) s.U8(0);
  s.U8(1).U8(1).U8(1).U8(8).U8(8).U8(9);
  s.I32(2);
  s.U8(0).U8(0).U8(0).I32(0).I32(0).I64(0);
  s.I32(0).U8(0).I32(0).I32(0).I32(0);
  s.U8(0x0B);
  return s.bytes;
}

// Copies the bytes out because an offset such as 333 need not be aligned for T. It reads in the
// host's byte order and checks no bounds: offset + sizeof(T) must not exceed the size.
template <class T>
T At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  T v{};
  std::memcpy(&v, bytes.data() + offset, sizeof(T));
  return v;
}

TEST(NrbfWriter, NewRecordIsTheDocumented545Bytes) {
  const std::vector<std::uint8_t> expected = NewRecordFile();
  ASSERT_EQ(expected.size(), 545u);  // the hand-built layout itself adds up
  const std::vector<std::uint8_t> written = Profile::BinaryRecordSerializer{}.Serialize(Profile::PlayerData{});
  ASSERT_EQ(written.size(), 545u);
  // Compared one by one so that a failure names the first differing offset; the size check above
  // keeps both indexes in range.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(written[i], expected[i]) << "first difference at byte " << i;
  }
  // Section starts of the layout.
  EXPECT_EQ(written[17], 0x0C);
  EXPECT_EQ(written[93], 0x05);
  EXPECT_EQ(written[351], 0x05);
  EXPECT_EQ(At<std::int32_t>(written, 352), -3);
  EXPECT_EQ(written[544], 0x0B);
}

TEST(NrbfWriter, EveryMemberLandsAtItsDocumentedOffset) {
  Profile::PlayerData d;
  // The values are chosen to expose mistakes: bytes that all differ show a wrong byte order,
  // negative numbers a lost sign, and distinct integers two members written in each other's place.
  d.Version = 0x01020304;
  d.CurrentLevel = 77;
  d.SoftCurrency = 0x0102030405060708LL;
  d.VibroDisabled = true;
  d.SoundDisabled = true;
  d.RateUsData.RateUsDeniedCompletely = true;
  d.RateUsData.RateUsFirstCancel = true;
  d.RateUsData.RateUsSecondCancel = true;
  d.RateUsData.RateUsLevels = -12;
  d.RateUsData.RateUsSessionsPlayed = 31;
  d.RateUsData.LastCancelTime = -1700000000123LL;
  d.TotalSessionsPlayed = 4096;
  d.TutorialIsDone = true;
  d.TutorialStep = 6;
  d.UnlockedSeatsIndex = 3;
  d.UnlockedTablesIndex = 2;
  const std::vector<std::uint8_t> b = Profile::BinaryRecordSerializer{}.Serialize(d);
  ASSERT_EQ(b.size(), 545u);

  struct Int32At { std::size_t offset; std::int32_t value; };
  for (const Int32At c : {Int32At{333, 0x01020304}, {337, 77}, {511, -12}, {515, 31}, {527, 4096}, {532, 6},
                          {536, 3}, {540, 2}}) {
    EXPECT_EQ(At<std::int32_t>(b, c.offset), c.value) << "offset " << c.offset;
  }
  EXPECT_EQ(At<std::int64_t>(b, 341), 0x0102030405060708LL);
  EXPECT_EQ(At<std::int64_t>(b, 519), -1700000000123LL);
  for (std::size_t offset : {349u, 350u, 508u, 509u, 510u, 531u}) EXPECT_EQ(b[offset], 1) << "offset " << offset;

  // Everything but the member values is the same as in a new record.
  std::vector<std::uint8_t> fixed = NewRecordFile();
  // Start and length of the stretches left out of the comparison. The first is the 18 bytes from
  // Version to SoundDisabled; names, types and ids outside the stretches must not move or change.
  const std::pair<std::size_t, std::size_t> values[] = {{333, 18}, {508, 37}};
  for (std::size_t i = 0; i < b.size(); ++i) {
    bool isValue = false;
    for (auto [start, size] : values) isValue = isValue || (i >= start && i < start + size);
    if (isValue) continue;
    ASSERT_EQ(b[i], fixed[i]) << "structure byte " << i << " changed with the values";
  }
}

TEST(NrbfWriter, NestedRecordsTakeTheNegatedNextIds) {
  Profile::NrbfRecord root("Root");
  Profile::NrbfRecord first("First");
  first.AddInt32("x", 1);
  Profile::NrbfRecord second("Second");
  second.AddBool("y", true);
  // Ids 1 and 2 belong to the root and the library, so the nested records count on from 3 in the
  // order they were added, written as -3 and -4.
  root.AddRecord("a", std::move(first));
  root.AddRecord("b", std::move(second));
  const std::vector<std::uint8_t> b = Profile::NrbfWriter::Write(root, "Lib");
  // header 17, library 1+4+1+3, root: 1+4+(1+4)+4+(1+1)*2+2+(1+5+4)+(1+6+4)+4
  const std::size_t firstAt = 17 + 9 + 1 + 4 + 5 + 4 + 4 + 2 + 10 + 11 + 4;
  ASSERT_GT(b.size(), firstAt + 5);
  EXPECT_EQ(b[firstAt], 0x05);
  EXPECT_EQ(At<std::int32_t>(b, firstAt + 1), -3);
  // The first nested record takes 27 bytes: marker, id, name "First", member count, name "x", two
  // type bytes, library id and value. It starts at 71, so the second starts at 98.
  const std::size_t secondAt = firstAt + 1 + 4 + 6 + 4 + 2 + 1 + 1 + 4 + 4;
  EXPECT_EQ(b[secondAt], 0x05);
  EXPECT_EQ(At<std::int32_t>(b, secondAt + 1), -4);
}

}  // namespace

// The kept record and buffer, refilled save after save, give the bytes a
// fresh serialisation gives: every field, nested ones too, and no stale byte.
TEST(NrbfWriter, ARecordAndBufferKeptFromSaveToSaveWriteWhatAFreshOneWrites) {
  Profile::PlayerData a;
  Profile::PlayerData b;
  b.Version = 1;
  b.CurrentLevel = 7;
  // Larger than 32 bits can hold, so a refill that narrows the value would show.
  b.SoftCurrency = 9'000'000'000;
  b.VibroDisabled = true;
  b.RateUsData.RateUsSecondCancel = true;
  b.RateUsData.LastCancelTime = -5;
  b.TutorialStep = 3;
  b.UnlockedTablesIndex = 2;
  Profile::PlayerData c = b;
  c.SoundDisabled = true;
  c.RateUsData.RateUsLevels = 4;
  c.UnlockedSeatsIndex = 6;
  const Profile::BinaryRecordSerializer serializer;
  Profile::NrbfRecord record;
  std::vector<std::uint8_t> bytes(3, 0xEE);  // left over from elsewhere
  int round = 0;
  // Going back to a after c matters: flags and numbers that c set must return to their defaults,
  // in the nested record too. A refill that skipped default values would pass the first three
  // rounds and fail the fourth.
  for (const Profile::PlayerData* d : {&a, &b, &c, &a, &c}) {
    SCOPED_TRACE("round " + std::to_string(round++));
    serializer.Serialize(*d, record, bytes);
    EXPECT_EQ(bytes, serializer.Serialize(*d));
  }
  // A record of another shape is built anew.
  record = Profile::NrbfRecord("Other.Thing");
  // The member name also occurs in PlayerData, so finding a familiar name is not enough to treat
  // this record as reusable.
  record.AddInt32("Version", 1);
  serializer.Serialize(b, record, bytes);
  EXPECT_EQ(bytes, serializer.Serialize(b));
}
