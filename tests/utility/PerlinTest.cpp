// Gradient noise: zero on the lattice, the reference values between, the
// range for negative coordinates, and tiling.
//
// Known values: a separate Python transcription of Ken Perlin's 2002 Java
// reference (ImprovedNoise.noise, which floors its coordinates), with its
// permutation checked against an independent published copy; printed with
// repr and rounded here to 12 digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

#include "utility/Perlin.h"

using Utility::Noise::Perlin;

// At a whole-number point the offset to the nearest corner is zero, so its gradient contributes
// nothing and the other corners have no weight. The points include negatives and both sides of
// 256, where the table wraps.
TEST(Perlin, IsZeroAtEveryLatticePoint) {
  const double points[][3] = {{0, 0, 0}, {1, 2, 3}, {-1, -2, -3}, {255, 256, -7}, {1000, -1000, 12345}};
  for (const auto& p : points) {
    EXPECT_EQ(Perlin::GetValueM1P1(p[0], p[1], p[2]), 0.0) << p[0] << " " << p[1] << " " << p[2];
    // The 0 to 1 form is (v + 1) / 2, so a noise of 0 reads as 0.5.
    EXPECT_EQ(Perlin::GetValue01(p[0], p[1], p[2]), 0.5);
    EXPECT_EQ(Perlin::GetValueM1P1(p[0], p[1], p[2], 4), 0.0);
  }
}

TEST(Perlin, BetweenTheLatticeItGivesTheReferenceValuesNegativeCoordinatesIncluded) {
  struct Case {
    double x, y, z, value;
  } cases[] = {
      {0.5, 0, 0, 0.0},
      {0.5, 0.5, 0.5, -0.25},
      {1.25, 2.5, 3.75, -0.038363456726},
      {3.14, 42.0, 7.0, 0.136919958784},
      {0.1, 0.2, 0.3, 0.351229248781},
      {10.7, -3.2, 0.0, -0.087857762560},
      {-0.5, 0, 0, -0.5},
      {-0.5, -0.5, -0.5, -0.875},
      {-1.25, -2.5, -3.75, 0.073697090149},
      {-123.456, 78.9, -0.001, 0.328666369166},
      {255.5, 256.5, -256.5, -0.125},
  };
  for (const Case& c : cases) {
    // The table is rounded to 12 digits, an error of up to 5e-13, so 1e-11 leaves room for that
    // and for floating-point differences. For the second form, -0.25 becomes 0.375.
    EXPECT_NEAR(Perlin::GetValueM1P1(c.x, c.y, c.z), c.value, 1e-11) << c.x << " " << c.y << " " << c.z;
    EXPECT_NEAR(Perlin::GetValue01(c.x, c.y, c.z), (c.value + 1.0) / 2.0, 1e-11);
  }
}

TEST(Perlin, StaysNearMinusOneToOneOnEveryOctantOfSpace) {
  double lowest = 0.0, highest = 0.0;
  // The three steps differ and do not divide 1 evenly, so the samples fall at many places inside
  // the cells instead of repeating a few. Starting at -6 covers every combination of signs.
  for (double x = -6.0; x <= 6.0; x += 0.37) {
    for (double y = -6.0; y <= 6.0; y += 0.41) {
      for (double z = -6.0; z <= 6.0; z += 0.43) {
        const double v = Perlin::GetValueM1P1(x, y, z);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
      }
    }
  }
  // The bounds are a little wider than one. The two checks after them are needed because a
  // function that always gave 0 would pass these.
  EXPECT_GE(lowest, -1.1);
  EXPECT_LE(highest, 1.1);
  EXPECT_LT(lowest, -0.5) << "the noise does swing";
  EXPECT_GT(highest, 0.5);
}

TEST(Perlin, TilesWithTheRepeatPeriodOnBothSidesOfZero) {
  for (double x = 0.0; x < 4.0; x += 0.3) {
    const double v = Perlin::GetValueM1P1(x, 1.7, 2.2, 4);
    EXPECT_NEAR(Perlin::GetValueM1P1(x + 4.0, 1.7, 2.2, 4), v, 1e-12) << x;  // x + 4 rounds
    // Shifts y up by two periods and z down by one, so whole multiples and negative coordinates
    // must both wrap.
    EXPECT_NEAR(Perlin::GetValueM1P1(x, 1.7 + 8.0, 2.2 - 4.0, 4), v, 1e-12) << x;
  }
  // The point -0.5 lies one period below 3.5, so cell -1 has to wrap to cell 3, which a plain
  // remainder of a negative number would not give.
  EXPECT_NEAR(Perlin::GetValueM1P1(-0.5, 0.25, 0.75, 4), Perlin::GetValueM1P1(3.5, 0.25, 0.75, 4), 1e-12);
  // The tile's edges meet: no seam where the lattice wraps back to 0.
  EXPECT_NEAR(Perlin::GetValueM1P1(3.9999, 1.3, 0.6, 4), Perlin::GetValueM1P1(0.0, 1.3, 0.6, 4), 1e-3);
  // Comes to the same edge from below. The points are 1e-4 apart, so smooth noise moves far less
  // than 1e-3, while a wrong cell would show as a jump.
  EXPECT_NEAR(Perlin::GetValueM1P1(-1e-4, 1.3, 0.6, 4), Perlin::GetValueM1P1(0.0, 1.3, 0.6, 4), 1e-3);
}

TEST(Perlin, CoordinatesThatAreNotFiniteReadAsZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // NaN equals nothing, itself included, so this also fails if a NaN leaks into both results.
  EXPECT_EQ(Perlin::GetValueM1P1(nan, 0.5, 0.5), Perlin::GetValueM1P1(0.0, 0.5, 0.5));
  EXPECT_EQ(Perlin::GetValueM1P1(0.5, -inf, 0.5, 4), Perlin::GetValueM1P1(0.5, 0.0, 0.5, 4));
  // These values are far outside any integer type, and converting such a double straight to an
  // integer is undefined in C++. Only a finite result is asked for.
  EXPECT_TRUE(std::isfinite(Perlin::GetValueM1P1(1e300, -1e300, 1e17)));
}

TEST(Perlin, ZWeightIsTheFadeOfTheFraction) {
  double y1 = 0, y2 = 0, w = 0;
  Perlin::GetValue(0.3, 0.6, 2.25, y1, y2, w);
  EXPECT_DOUBLE_EQ(w, 0.103515625);  // fade(0.25) = 6/1024 - 15/256 + 10/64, by hand
  // The floor of -1.75 is -2, which leaves a fraction of 0.25, the same as for 2.25. Cutting
  // toward zero would leave -0.75 and another weight.
  Perlin::GetValue(0.3, 0.6, -1.75, y1, y2, w);
  EXPECT_DOUBLE_EQ(w, 0.103515625) << "a negative coordinate's fraction counts up from the cell below";
}

TEST(Perlin, FadeGradAndLerpAreTheReferencePieces) {
  // The ends must be exactly 0 and 1, so that neighbouring cells agree on the face they share.
  EXPECT_EQ(Perlin::fade(0.0), 0.0);
  EXPECT_EQ(Perlin::fade(1.0), 1.0);
  EXPECT_EQ(Perlin::fade(0.5), 0.5);
  // The weight is the last argument: 2 + 0.25 * (6 - 2) = 3.
  EXPECT_EQ(Perlin::lerp(2.0, 6.0, 0.25), 3.0);
  // grad of (1, 2, 4) for each hash, by hand from the twelve edge gradients.
  const std::array<double, 16> expected = {3, 1, -1, -3, 5, 3, -3, -5, 6, 2, -2, -6, 3, 2, 1, -6};
  // Sixteen hashes share twelve gradients, so entries 12 to 15 repeat entries 0, 9, 1 and 11.
  for (int h = 0; h < 16; ++h) {
    EXPECT_EQ(Perlin::grad(h, 1, 2, 4), expected[static_cast<std::size_t>(h)]) << h;
    // Adding 112 changes only bits above the low four: 5 becomes 117, and 117 & 15 is 5 again.
    EXPECT_EQ(Perlin::grad(h + 16 * 7, 1, 2, 4), expected[static_cast<std::size_t>(h)]) << "only hash & 15 counts";
  }
}

TEST(Perlin, PermutationIsPerlinsTwiceInARow) {
  const auto& p = Perlin::Permutation();
  // These spot checks pin the order, which the sorted comparison below cannot see.
  EXPECT_EQ(p[0], 151);
  EXPECT_EQ(p[1], 160);
  EXPECT_EQ(p[2], 137);
  EXPECT_EQ(p[3], 91);
  EXPECT_EQ(p[4], 90);
  EXPECT_EQ(p[5], 15);
  EXPECT_EQ(p[255], 180);
  std::array<int, 256> sorted{};
  std::copy(p.begin(), p.begin() + 256, sorted.begin());
  std::sort(sorted.begin(), sorted.end());
  std::array<int, 256> all{};
  std::iota(all.begin(), all.end(), 0);
  // Equal to 0 to 255 after sorting means each value occurs exactly once.
  EXPECT_EQ(sorted, all);
  // With the second half a copy of the first, p[i + 256] equals p[i], so an index a little past
  // 255 needs no wrapping.
  EXPECT_TRUE(std::equal(p.begin(), p.begin() + 256, p.begin() + 256));
}
