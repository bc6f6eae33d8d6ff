// The shared easing curves: exact ends, the shapes that tell them apart, and
// the back ease-in-out the two-state tweeners use.
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <limits>

using engine::Ease;
namespace Easing = engine::Easing;

namespace {
constexpr Ease kLast = Ease::InOutBounce;
}

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndClampsOutside) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (int i = 0; i <= static_cast<int>(kLast); ++i) {
    const Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(Easing::Name(e)));
    EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f);
    EXPECT_EQ(Easing::Evaluate(e, -2.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(e, 7.0f), 1.0f);
    EXPECT_EQ(Easing::Evaluate(e, nan), 0.0f);
    // Near the ends every curve is near its end (no curve jumps there).
    EXPECT_NEAR(Easing::Evaluate(e, 1e-6f), 0.0f, 0.01f);
    EXPECT_NEAR(Easing::Evaluate(e, 1.0f - 1e-6f), 1.0f, 0.01f);
  }
}

TEST(Easing, CurvesHaveTheirKnownShapes) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutSine, 0.5f, 0.5f},   {Ease::InSine, 0.5f, 0.29289f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      // Back: below the start early on (in), beyond the end late (out).
      {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::InOutBack, 0.5f, 0.5f}, {Ease::InOutBack, 0.75f, 1.0996818f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << Easing::Name(c.ease) << " at " << c.t;
}

TEST(Easing, TheUnclampedBackInOutKeepsGoingBelowTheStart) {
  EXPECT_EQ(Easing::InOutBack(1.0f), 1.0f);
  EXPECT_EQ(Easing::InOutBack(2.0f), 1.0f) << "progress past the end reads as the end";
  EXPECT_LT(Easing::InOutBack(-0.25f), Easing::InOutBack(0.0f)) << "no clamp below the start";
  EXPECT_EQ(Easing::Evaluate(Ease::InOutBack, -0.25f), 0.0f) << "the clamped form stops at the start";
  EXPECT_EQ(Easing::Name(static_cast<Ease>(200)), "?");
}
