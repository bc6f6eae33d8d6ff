// The shared random source: reproducible for a seed, and its ranges hold.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/random/Random.h"

using engine::Random;

TEST(Random, SeedFortyTwoGivesTheReferenceXoshiroSequence) {
  // Worked out independently from the published xoshiro256** and splitmix64
  // definitions; any drift here breaks reproducible runs across versions.
  Random::Seed(42);
  EXPECT_EQ(Random::NextBits(), 0x15780b2e0c2ec716ull);
  EXPECT_EQ(Random::NextBits(), 0x6104d9866d113a7eull);
  EXPECT_EQ(Random::NextBits(), 0xae17533239e499a1ull);
  EXPECT_EQ(Random::Range(0, 100), 92);
  EXPECT_EQ(Random::Range(0, 100), 99);
  EXPECT_EQ(Random::Range(0, 100), 76);
}

TEST(Random, EqualSeedsRepeatAndDifferentSeedsDiverge) {
  auto draw = [](std::uint64_t seed) {
    Random::Seed(seed);
    std::vector<float> v;
    for (int i = 0; i < 16; ++i) v.push_back(Random::Range(-5.0f, 5.0f));
    return v;
  };
  EXPECT_EQ(draw(7), draw(7));
  EXPECT_NE(draw(7), draw(8));
}

TEST(Random, IntRangeStaysInsideAndNeverReturnsTheExclusiveMax) {
  struct Case {
    int min, max;
  } cases[] = {{0, 1}, {0, 2}, {-3, 3}, {5, 9}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
  Random::Seed(1);
  for (const Case& c : cases) {
    std::map<int, int> seen;
    for (int i = 0; i < 20000; ++i) {
      int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min) << c.min << ".." << c.max;
      ASSERT_LT(v, c.max) << c.min << ".." << c.max;
      ++seen[v];
    }
    std::int64_t span = static_cast<std::int64_t>(c.max) - c.min;
    if (span <= 10) {
      EXPECT_EQ(seen.size(), static_cast<std::size_t>(span)) << "every value is drawn";
      for (auto [value, count] : seen) EXPECT_NEAR(count, 20000.0 / span, 20000.0 / span * 0.1) << value;
    }
  }
}

TEST(Random, EmptyIntRangeReturnsTheMinimum) {
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(9, 2), 9);
}

TEST(Random, UnitConversionReachesBothEndsExactlyAndOnlyAtTheExtremeBits) {
  EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
  EXPECT_EQ(Random::UnitFromBits(~0ull), 1.0f);
  EXPECT_GT(Random::UnitFromBits(1ull << 40), 0.0f);         // the smallest step above zero
  EXPECT_LT(Random::UnitFromBits(~0ull - (1ull << 40)), 1.0f);  // the largest below one
  EXPECT_EQ(Random::UnitFromBits((1ull << 40) - 1), 0.0f);    // low bits do not count
  // Every one of the 2^24 steps: strictly increasing, so each end has exactly
  // one draw that reaches it.
  float previous = -1.0f;
  for (std::uint64_t k = 0; k < (1ull << 24); ++k) {
    float v = Random::UnitFromBits(k << 40);
    ASSERT_GT(v, previous) << k;
    previous = v;
  }
}

TEST(Random, FloatRangesStayClosedAndDoNotPileUpAtTheEnds) {
  struct Case {
    float min, max;
  } cases[] = {{0.0f, 1.0f}, {2.0f, 5.0f}, {-10.0f, -9.5f}, {3.0f, -3.0f}, {7.0f, 7.0f}};
  Random::Seed(3);
  for (const Case& c : cases) {
    float lo = c.min < c.max ? c.min : c.max;
    float hi = c.min < c.max ? c.max : c.min;
    int atEnds = 0;
    double sum = 0.0;
    const int draws = 200000;
    for (int i = 0; i < draws; ++i) {
      float v = Random::Range(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      if (lo != hi && (v == lo || v == hi)) ++atEnds;
      sum += v;
    }
    // An end has a chance of 1 in 2^24 per draw; clamping bugs make it common.
    EXPECT_LE(atEnds, 2) << c.min << ".." << c.max;
    EXPECT_NEAR(sum / draws, (lo + hi) / 2.0, (hi - lo) * 0.01 + 1e-6);
  }
}
