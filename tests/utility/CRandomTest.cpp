// The seeded subtractive generator: the published sequences, the seed rules,
// the ranges, and the 32-bit overflows of the published arithmetic.
//
// Known values: System.Random of Mono 6.8 (Debian's mono-runtime), which is
// the reference of this algorithm, run in a small separate C# program
// (new Random(seed).Next() five times per seed; Next(min, max), Next(max) and
// NextDouble on seed 7 and 123; the formulas of Range(10, 0) and
// Range(float, float), which System.Random does not offer, evaluated in C#
// on its own NextDouble draws).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

#include "engine/random/Random.h"
#include "utility/CRandom.h"

using Utility::CRandom;

namespace {
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
}  // namespace

TEST(CRandom, FirstDrawsOfEachSeedAreThoseOfThePublishedGenerator) {
  struct Case {
    std::int32_t seed;
    std::array<std::int32_t, 5> draws;
  } cases[] = {
      {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829}},
      {1, {534011718, 237820880, 1002897798, 1657007234, 1412011072}},
      {42, {1434747710, 302596119, 269548474, 1122627734, 361709742}},
      {-42, {1434747710, 302596119, 269548474, 1122627734, 361709742}},
      {161803398, {1639093931, 386245568, 1693263304, 12808401, 104424774}},  // the seed constant itself
      {1000000000, {1965755388, 874852998, 527432995, 308392674, 2086242696}},
      {-1000000000, {1965755388, 874852998, 527432995, 308392674, 2086242696}},
      // Seeding from the largest magnitudes overflows 32 bits on the way:
      // the third draw shows whether the sums wrap as the published ones do.
      {kMax, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
      {-kMax, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
      {kMin, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
  };
  for (const Case& c : cases) {
    CRandom random(c.seed);
    EXPECT_EQ(random.Seed(), c.seed);
    for (std::size_t i = 0; i < c.draws.size(); ++i) {
      EXPECT_EQ(random.Next(), c.draws[i]) << "seed " << c.seed << " draw " << i;
    }
  }
}

TEST(CRandom, TheSequenceRunsOnPastTheFiftyFiveEntriesOfState) {
  CRandom random(kMin);
  std::int32_t last = 0;
  for (int i = 0; i < 1000; ++i) last = random.Next();
  EXPECT_EQ(last, 1295831522);
}

TEST(CRandom, SetSeedRestartsTheSequenceAndEqualSeedsGiveEqualSequences) {
  CRandom a(2024);
  CRandom b(2024);
  std::array<std::int32_t, 100> first{};
  for (auto& v : first) {
    v = a.Next();
    EXPECT_EQ(b.Next(), v);
  }
  a.SetSeed(2024);
  for (std::int32_t v : first) EXPECT_EQ(a.Next(), v);
  a.SetSeed(-2024);
  EXPECT_EQ(a.Seed(), -2024);
  for (std::int32_t v : first) EXPECT_EQ(a.Next(), v) << "s and -s give one sequence";
}

TEST(CRandom, RangesAndSamplesFollowTheirFormulasOnTheSameDraws) {
  CRandom random(7);
  EXPECT_EQ(random.Range(0, 10), 3);
  EXPECT_EQ(random.Range(-5, 5), 3);
  // Wider than int32: two draws each, through the large-range sample.
  EXPECT_EQ(random.Range(kMin, kMax), -1419354886);
  EXPECT_EQ(random.Range(kMin, kMax), -786909591);
  EXPECT_EQ(random.Range(-2000000000, 2000000000), -84847899);
  EXPECT_EQ(random.Range(10, 0), 2) << "no argument test: swapped bounds give (max, min]";
  EXPECT_EQ(random.Next(1000), 854);
  EXPECT_FLOAT_EQ(random.Range(-1.0f, 2.5f), 0.5715699f);
  EXPECT_EQ(random.Range(5, 5), 5);

  CRandom doubles(123);
  EXPECT_DOUBLE_EQ(doubles.NextDouble(), 0.98455691523130839);
  EXPECT_DOUBLE_EQ(doubles.Sample(), 0.90781532316832581);
  EXPECT_DOUBLE_EQ(doubles.NextDouble(), 0.743545518137303);
}

TEST(CRandom, DrawsStayInsideTheirRanges) {
  CRandom random(99);
  std::array<int, 10> seen{};
  for (int i = 0; i < 20000; ++i) {
    const std::int32_t raw = random.Next();
    ASSERT_GE(raw, 0);
    ASSERT_LT(raw, kMax);
    const double unit = random.Sample();
    ASSERT_GE(unit, 0.0);
    ASSERT_LT(unit, 1.0);
    const std::int32_t digit = random.Range(0, 10);
    ASSERT_GE(digit, 0);
    ASSERT_LE(digit, 9);
    ++seen[static_cast<std::size_t>(digit)];
    const std::int32_t wide = random.Range(kMin, kMax);
    ASSERT_LT(wide, kMax);
    const double large = random.GetSampleForLargeRange();
    ASSERT_GE(large, 0.0);
    ASSERT_LT(large, 1.0);
    const std::int32_t swapped = random.Range(10, -10);
    ASSERT_GT(swapped, -10);
    ASSERT_LE(swapped, 10);
  }
  for (int count : seen) EXPECT_GT(count, 1700) << "every digit comes about a tenth of the time";
}

TEST(CRandom, TheWidestRangeReachesBothHalvesOfInt32) {
  CRandom random(5);
  int negative = 0;
  for (int i = 0; i < 2000; ++i) negative += random.Range(kMin, kMax) < 0 ? 1 : 0;
  EXPECT_GT(negative, 850);
  EXPECT_LT(negative, 1150);
}

TEST(CRandom, UnseededGeneratorsStillDrawInRange) {
  CRandom random;
  for (int i = 0; i < 100; ++i) {
    const std::int32_t v = random.Next();
    EXPECT_GE(v, 0);
    EXPECT_LT(v, kMax);
  }
}

TEST(CRandom, VectorRangeDrawsEachAxisFromTheSharedSourceInOrder) {
  engine::Random::Seed(11);
  const float x = engine::Random::Range(0.0f, 1.0f);
  const float y = engine::Random::Range(10.0f, 20.0f);
  const float z = engine::Random::Range(-5.0f, -4.0f);
  engine::Random::Seed(11);
  const glm::vec3 v = CRandom::Range(glm::vec3(0.0f, 10.0f, -5.0f), glm::vec3(1.0f, 20.0f, -4.0f));
  EXPECT_EQ(v, glm::vec3(x, y, z));
  EXPECT_EQ(CRandom::Range(glm::vec3(3.0f), glm::vec3(3.0f)), glm::vec3(3.0f));
}
