// The game's own trigonometry: near the true value everywhere it is used,
// with the C library's answers at zeros, infinities and NaN.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Trig.h"

namespace {

using engine::Trig;

// Distance in units in the last place between two finite floats of one sign.
std::int64_t Ulps(float a, float b) {
  // The raw bits of a negative float grow as its value falls; subtracting them from 0x80000000
  // turns that round. So -1.0f (0xBF800000) gives -0x3F800000, and both zeros give 0. Widening to
  // 64 bits first lets the result go below zero.
  const auto key = [](float f) {
    const auto bits = static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(f));
    return bits & 0x80000000 ? 0x80000000 - bits : bits;  // monotonic over the sign
  };
  return std::llabs(key(a) - key(b));
}

// A spread of arguments: every quadrant boundary and its neighbours, and a
// sweep over many turns in both directions.
std::vector<float> Angles() {
  std::vector<float> out;
  // Steps of pi/4 out to 16 pi each way, with the floats just below and just above each, where
  // reduction to a quadrant can easily pick the wrong side.
  for (int k = -64; k <= 64; ++k) {
    const float x = static_cast<float>(k * 0.78539816339744830962);
    out.insert(out.end(), {x, std::nextafter(x, -1e9f), std::nextafter(x, 1e9f)});
  }
  // Reaches 130 each way, about 20 turns.
  for (int i = -100000; i <= 100000; ++i) out.push_back(static_cast<float>(i) * 0.0013f);
  out.insert(out.end(), {1e-30f, -1e-30f, 1e-8f, 3.0e4f, -7.5e5f});
  return out;
}

TEST(Trig, SineCosineAndTangentAreWithinOneUnitInTheLastPlaceOfTheTrueValue) {
  for (float x : Angles()) {
    // Every finite float is exact as a double, so the double result rounded to float serves as the
    // true value. ASSERT stops at the first miss instead of reporting thousands.
    const double d = x;
    ASSERT_LE(Ulps(Trig::Sin(x), static_cast<float>(std::sin(d))), 1) << "sin " << x;
    ASSERT_LE(Ulps(Trig::Cos(x), static_cast<float>(std::cos(d))), 1) << "cos " << x;
    ASSERT_LE(Ulps(Trig::Tan(x), static_cast<float>(std::tan(d))), 1) << "tan " << x;
  }
}

TEST(Trig, ArcTangentIsWithinOneUnitInTheLastPlaceOnEverySideOfTheOrigin) {
  for (int i = -300; i <= 300; ++i) {
    for (int j = -300; j <= 300; ++j) {
      const float y = static_cast<float>(i) * 0.037f;
      const float x = static_cast<float>(j) * 0.041f;
      ASSERT_LE(Ulps(Trig::Atan2(y, x), static_cast<float>(std::atan2(double{y}, double{x}))), 1) << y << ", " << x;
    }
  }
  // Steep and flat, where the ratio is far from 1.
  for (float r : {1e-20f, 1e-7f, 3e5f, 1e30f}) {
    ASSERT_LE(Ulps(Trig::Atan2(r, 1.0f), static_cast<float>(std::atan2(double{r}, 1.0))), 1) << r;
    // The same ratios turned over, in the third quadrant: for r = 1e30 the call above is near pi/2
    // and this one near -pi.
    ASSERT_LE(Ulps(Trig::Atan2(-1.0f, -r), static_cast<float>(std::atan2(-1.0, -double{r}))), 1) << r;
  }
}

TEST(Trig, ZerosInfinitiesAndNanGiveTheCLibrarysAnswers) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, kInf, -kInf};
  for (float y : values) {
    for (float x : values) {
      // Bits are compared because 0.0f == -0.0f would hide a wrong sign. NaN is left to isnan
      // below, as its bits may differ.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(Trig::Atan2(y, x)), std::bit_cast<std::uint32_t>(std::atan2(y, x)))
          << "atan2(" << y << ", " << x << ")";
    }
  }
  EXPECT_TRUE(std::isnan(Trig::Atan2(kNan, 1.0f)));
  EXPECT_TRUE(std::isnan(Trig::Atan2(1.0f, kNan)));
  EXPECT_TRUE(std::signbit(Trig::Sin(-0.0f)));
  EXPECT_TRUE(std::signbit(Trig::Tan(-0.0f)));
  EXPECT_EQ(Trig::Cos(-0.0f), 1.0f);
  for (float bad : {kInf, -kInf, kNan}) {
    EXPECT_TRUE(std::isnan(Trig::Sin(bad)));
    EXPECT_TRUE(std::isnan(Trig::Cos(bad)));
    EXPECT_TRUE(std::isnan(Trig::Tan(bad)));
  }
}

TEST(Trig, AngleAxisTurnsLikeGlm) {
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const glm::vec3 tilted = glm::normalize(glm::vec3(1.0f, 2.0f, -0.5f));
  for (float radians : {0.0f, 0.3f, 1.5707964f, -2.5f, 3.1415927f, 7.0f}) {
    for (const glm::vec3& axis : {up, tilted}) {
      const glm::quat ours = Trig::AngleAxis(radians, axis);
      const glm::quat theirs = glm::angleAxis(radians, axis);
      // q and -q turn alike, but this compares components, so the sign must match glm's too; at 7
      // radians the half angle of 3.5 makes w negative.
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(ours[i], theirs[i], 1e-7f) << radians << " component " << i;
    }
  }
  // Pins the direction of the turn: a quarter turn about up takes +z to +x.
  const glm::vec3 turned = Trig::AngleAxis(1.5707964f, up) * glm::vec3(0.0f, 0.0f, 1.0f);
  EXPECT_NEAR(turned.x, 1.0f, 1e-6f);
  EXPECT_NEAR(turned.z, 0.0f, 1e-6f);
}

}  // namespace
