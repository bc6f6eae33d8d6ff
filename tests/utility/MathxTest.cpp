// Step-wise vector and rotation helpers, and the xorshift generator they hand
// out. Expected values are worked out by hand from the definitions (steps
// along a 3-4-5 triangle, rotations about one axis).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "engine/random/Random.h"
#include "utility/mathx.h"

using Utility::mathx;
using Utility::XorShiftRandom;

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
glm::quat About(float radians, const glm::vec3& axis) { return glm::angleAxis(radians, axis); }
const glm::vec3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

// For unit quaternions the dot product is the cosine of half the angle between them, and q and -q
// give opposite signs for one rotation. Hence the absolute value is compared with 1.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << "(" << a.w << " " << a.x << " " << a.y << " " << a.z
                                                     << ") vs (" << b.w << " " << b.x << " " << b.y << " " << b.z
                                                     << ")";
}
}  // namespace

TEST(Mathx, FloatMoveTowardsStepsAtMostTheDeltaAndLandsOnTheTarget) {
  // From 9 a step of 3 would reach 12, past the target, so exactly 10 is expected. When current
  // and target are equal there is no direction to move in, and even a step of -1 stays put.
  struct Case {
    float current, target, delta, expected;
  } cases[] = {
      {0, 10, 3, 3}, {9, 10, 3, 10}, {10, 0, 3, 7}, {5, 5, 0, 5}, {2, 2, -1, 2},
      {0, 10, -3, -3},  // a negative step moves away
      {-4, -10, 10, -10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mathx::MoveTowards(c.current, c.target, c.delta), c.expected)
        << c.current << " " << c.target << " " << c.delta;
  }
}

TEST(Mathx, VectorMoveTowardsStepsAlongTheLineUntilTheTargetIsReached) {
  const glm::vec3 origin(0.0f), target(3.0f, 4.0f, 0.0f);  // 5 apart
  // The unit direction is (3, 4, 0) / 5 = (0.6, 0.8, 0). A step of 2 gives (1.2, 1.6, 0), a step
  // of -1 gives (-0.6, -0.8, 0), and both 5 and 7 end on the target.
  struct Case {
    glm::vec3 current;
    float delta;
    glm::vec3 expected;
  } cases[] = {
      {origin, 2.0f, {1.2f, 1.6f, 0.0f}}, {origin, 5.0f, target}, {origin, 7.0f, target},
      {origin, -1.0f, {-0.6f, -0.8f, 0.0f}},  // a negative step moves away, even from a near point
      {target, -1.0f, target},                // already there
      {origin, 0.0f, origin},
  };
  for (const Case& c : cases) {
    const glm::vec3 got = mathx::MoveTowards(c.current, target, c.delta);
    EXPECT_NEAR(got.x, c.expected.x, 1e-6f);
    EXPECT_NEAR(got.y, c.expected.y, 1e-6f);
    EXPECT_NEAR(got.z, c.expected.z, 1e-6f);
  }
}

TEST(Mathx, Clamp01AndScale) {
  EXPECT_EQ(mathx::Clamp01(-2.0f), 0.0f);
  EXPECT_EQ(mathx::Clamp01(7.0f), 1.0f);
  EXPECT_EQ(mathx::Clamp01(0.25f), 0.25f);
  // NaN fails every comparison, so a clamp that only asked "below 0?" and "above 1?" would pass it
  // through. Here it must come out as 0.
  EXPECT_EQ(mathx::Clamp01(std::numeric_limits<float>::quiet_NaN()), 0.0f);
  EXPECT_EQ(mathx::Scale({1, 2, 3}, {4, -5, 0.5f}), glm::vec3(4, -10, 1.5f));
  EXPECT_EQ(mathx::up, glm::vec3(0, 1, 0));
  EXPECT_EQ(mathx::one, glm::vec3(1, 1, 1));
}

TEST(Mathx, AngleIsZeroForOneRotationAndTheTurnBetweenTwo) {
  const glm::quat q = About(0.8f, glm::normalize(glm::vec3(1, 2, 3)));
  EXPECT_EQ(mathx::Angle(q, q), 0.0f);
  // The tolerance is wide because acos is steep near 1: a rounding error of 1e-7 in the dot
  // product already becomes an angle of about 9e-4.
  EXPECT_NEAR(mathx::Angle(q, -q), 0.0f, 1e-3f) << "q and -q are one rotation";
  EXPECT_NEAR(mathx::Angle(glm::quat(1, 0, 0, 0), About(kPi / 2, kY)), kPi / 2, 1e-5f);
  // The angle carries no sign: from -0.4 to 0.3 about one axis is 0.7 in either order.
  EXPECT_NEAR(mathx::Angle(About(0.3f, kZ), About(-0.4f, kZ)), 0.7f, 1e-5f);
}

TEST(Mathx, RotateTowardsTurnsAtMostTheStepAndReturnsTheTargetOnceItCoversTheAngle) {
  const glm::quat from(1, 0, 0, 0);
  const glm::quat to = About(kPi / 2, kY);
  const glm::quat reached = mathx::RotateTowards(from, to, kPi);
  // Compared exactly, not as rotations: once the step covers the angle, the target itself is
  // returned instead of an interpolated value near it. A step equal to the angle counts as
  // covering it.
  EXPECT_EQ(reached, to);
  EXPECT_EQ(mathx::RotateTowards(from, to, kPi / 2), to);
  EXPECT_EQ(mathx::RotateTowards(to, to, 0.0f), to) << "no angle: the target";
  // A NaN step must also end on the target, so that no NaN quaternion is passed on.
  EXPECT_EQ(mathx::RotateTowards(from, to, std::numeric_limits<float>::quiet_NaN()), to);

  // The whole turn is pi/2, so a step of pi/6 goes a third of the way.
  ExpectSameRotation(mathx::RotateTowards(from, to, kPi / 6), About(kPi / 6, kY));
  // The shorter way round when the target is given as its negative.
  ExpectSameRotation(mathx::RotateTowards(from, -to, kPi / 6), About(kPi / 6, kY));
  // Nearly parallel rotations are mixed linearly and normalised.
  const glm::quat halfway = mathx::RotateTowards(from, About(0.01f, kX), 0.005f);
  ExpectSameRotation(halfway, About(0.005f, kX));
  EXPECT_NEAR(glm::length(halfway), 1.0f, 1e-6f);
  // A negative step turns away.
  ExpectSameRotation(mathx::RotateTowards(from, to, -kPi / 6), About(-kPi / 6, kY));
}

TEST(Mathx, ToEulerGivesRollPitchAndYawAndHoldsThePoles) {
  // The angles are in radians: x holds the roll, y the pitch and z the yaw, each about the axis of
  // the same name.
  struct Case {
    glm::quat q;
    glm::vec3 expected;
  } cases[] = {
      {glm::quat(1, 0, 0, 0), {0, 0, 0}},
      {About(0.5f, kX), {0.5f, 0, 0}},
      {About(0.3f, kY), {0, 0.3f, 0}},
      {About(-0.7f, kZ), {0, 0, -0.7f}},
      {About(kPi / 2, kY), {0, kPi / 2, 0}},
  };
  for (const Case& c : cases) {
    const glm::vec3 e = mathx::ToEuler(c.q);
    // The tolerance allows for the case at the pole, where asin is steep: a sine short of 1 by
    // 1e-7 is already about 4.5e-4 off in the angle.
    EXPECT_NEAR(e.x, c.expected.x, 2e-3f);
    EXPECT_NEAR(e.y, c.expected.y, 2e-3f);
    EXPECT_NEAR(e.z, c.expected.z, 2e-3f);
  }
  // 2(wy - zx) = 1.00028 here: past the pole by rounding, where asin gives
  // NaN; the pitch is the pole (roll and yaw are not defined there).
  EXPECT_EQ(mathx::ToEuler(glm::quat(0.7072f, 0, 0.7072f, 0)).y, kPi / 2);
  // The mirrored case: the sine comes to -1.00028 and the pitch is held at the lower pole.
  EXPECT_EQ(mathx::ToEuler(glm::quat(0.7072f, 0, -0.7072f, 0)).y, -kPi / 2);
}

TEST(XorShiftRandom, StepsAreMarsagliasXorshiftAndNeverStickAtZero) {
  // By hand: 1 ^ 1<<13 = 8193; 8193 >> 17 = 0; 8193 ^ 8193<<5 = 0x2001 ^ 0x40020 = 270369.
  EXPECT_EQ(XorShiftRandom::FromSeed(1).State(), 270369u);
  // Shifts and xors turn 0 into 0, so a zero state would repeat for ever. Seed 0 must therefore be
  // given a different starting state.
  XorShiftRandom fromZero = XorShiftRandom::FromSeed(0);
  EXPECT_NE(fromZero.State(), 0u);
  const std::uint32_t first = fromZero.NextUInt();
  EXPECT_NE(first, 0u);
  EXPECT_NE(fromZero.NextUInt(), first);
  XorShiftRandom r = XorShiftRandom::FromSeed(77);
  for (int i = 0; i < 1000; ++i) {
    const float f = r.NextFloat();
    ASSERT_GE(f, 0.0f);
    // The upper bound needs care: the largest 32-bit value divided by 2^32 rounds to exactly 1 as
    // a float.
    ASSERT_LT(f, 1.0f);
  }
}

TEST(XorShiftRandom, GenerateNewRandomIsSeededFromTheSharedSource) {
  engine::Random::Seed(5);
  // Takes the same draw by hand: the upper 32 bits of one 64-bit value from the shared source.
  // Seeding with 5 again then lets GenerateNewRandom meet that value.
  const auto drawn = static_cast<std::uint32_t>(engine::Random::NextBits() >> 32);
  engine::Random::Seed(5);
  EXPECT_EQ(mathx::GenerateNewRandom().State(), XorShiftRandom::FromSeed(drawn).State());
  // Each call uses up a draw of the shared source, so the second generator gets another seed.
  EXPECT_NE(mathx::GenerateNewRandom().State(), XorShiftRandom::FromSeed(drawn).State()) << "the next one differs";
}
