// Curve evaluation: Hermite between keys, flat outside.
#include <gtest/gtest.h>

#include <limits>

#include "engine/curve/Curve.h"

using engine::Curve;
using engine::Keyframe;

// Each expected value can be worked out from the Hermite weights at u, the fraction of the segment
// passed. For ease at 0.25 the end key's weight is 3 * 0.0625 - 2 * 0.015625 = 0.15625. For wide
// at t = 3, u is also 0.25: the values give 11.5625 and the tangents add 4 * 2.5 * 0.09375 =
// 0.9375, so 12.5.
TEST(Curve, EvaluatesHermiteSegmentsAndHoldsTheEndValuesOutside) {
  Curve ease({Keyframe{0.0f, 0.0f, 0.0f, 0.0f}, Keyframe{1.0f, 1.0f, 0.0f, 0.0f}});
  Curve bump({Keyframe{0.0f, 0.0f, 0.0f, 1.0f}, Keyframe{1.0f, 0.0f, -1.0f, 0.0f}});
  // Tangents equal to the chord's slope must give the straight line, which only
  // holds when tangents are scaled by the segment's length.
  Curve wide({Keyframe{2.0f, 10.0f, 0.0f, 2.5f}, Keyframe{6.0f, 20.0f, 2.5f, 0.0f}});
  Curve line = Curve::Linear(0.0f, 2.0f, 4.0f, 10.0f);
  struct Case {
    const Curve* curve;
    float t;
    float expected;
  } cases[] = {
      {&ease, 0.5f, 0.5f},      {&ease, 0.25f, 0.15625f}, {&ease, -3.0f, 0.0f}, {&ease, 9.0f, 1.0f},
      {&bump, 0.5f, 0.25f},     {&bump, 1.0f, 0.0f},      {&wide, 3.0f, 12.5f},
      {&wide, 6.0f, 20.0f},     {&line, 1.0f, 4.0f},      {&line, 3.0f, 8.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5f) << "t=" << c.t;
}

TEST(Curve, FindsTheRightSegmentAmongManyKeysGivenInAnyOrder) {
  Curve steps({Keyframe{2.0f, 20.0f, 10.0f, 10.0f}, Keyframe{0.0f, 0.0f, 10.0f, 10.0f},
               Keyframe{1.0f, 10.0f, 10.0f, 10.0f}});
  // The keys lie on the line value = 10 * time with matching tangents, so a wrong segment or an
  // unsorted key list would show up as a value off that line.
  EXPECT_NEAR(steps.Evaluate(0.5f), 5.0f, 1e-5f);
  EXPECT_NEAR(steps.Evaluate(1.5f), 15.0f, 1e-5f);
  EXPECT_FLOAT_EQ(steps.Evaluate(1.0f), 10.0f);
  steps.AddKey(Keyframe{3.0f, 0.0f, 0.0f, 0.0f});
  EXPECT_FLOAT_EQ(steps.Evaluate(4.0f), 0.0f);
  EXPECT_EQ(steps.Keys().back().time, 3.0f);
}

TEST(Curve, DegenerateCurvesGiveSafeValues) {
  const float inf = std::numeric_limits<float>::infinity();
  // An infinite out tangent marks a step: the left key's value holds right up to the next key's
  // time, where the new value takes over.
  Curve stepped({Keyframe{0.0f, 1.0f, 0.0f, inf}, Keyframe{1.0f, 5.0f, 0.0f, 0.0f}});
  EXPECT_EQ(Curve().Evaluate(0.3f), 0.0f);
  EXPECT_EQ(Curve::Constant(4.0f).Evaluate(-100.0f), 4.0f);
  EXPECT_EQ(stepped.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(stepped.Evaluate(1.0f), 5.0f);
  EXPECT_EQ(stepped.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.0f);
}
