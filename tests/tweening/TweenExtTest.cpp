// The easing operations the two-state tweeners share, by type and value kind.
#include "tweening/TweenExt.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Tweening::TweenExt;
using Tweening::TweenType;

// The time argument means different things by type: for MoveTowards it is the distance to travel,
// so 9 to 10 with a step of 3 stops at 10, while for Lerp it is a fraction of the way, held
// between 0 and 1.
TEST(TweenExt, FloatOperationsFollowTheirType) {
  struct Case {
    TweenType type;
    float start, end, time, expected;
  } cases[] = {
      {TweenType::MoveTowards, 0.0f, 10.0f, 3.0f, 3.0f},   // a step of 3
      {TweenType::MoveTowards, 9.0f, 10.0f, 3.0f, 10.0f},  // within one step: the end
      {TweenType::MoveTowards, 10.0f, 0.0f, 3.0f, 7.0f},   // downwards
      {TweenType::MoveTowards, 5.0f, 5.0f, 0.0f, 5.0f},    // already there
      {TweenType::Lerp, 2.0f, 4.0f, 0.5f, 3.0f},
      {TweenType::Lerp, 2.0f, 4.0f, 1.5f, 4.0f},  // clamped above
      {TweenType::Lerp, 2.0f, 4.0f, -1.0f, 2.0f},  // and below
      {TweenType::Lerp, 0.1f, 0.3f, 1.0f, 0.3f},   // the end exactly, not 0.1 + 0.2
  };
  // The comparison has no tolerance, so a result that lands a rounding error away from the end
  // fails. Callers can then test for arrival with plain equality.
  for (const Case& c : cases)
    EXPECT_EQ(TweenExt::DoOperation(c.type, c.start, c.end, c.time), c.expected)
        << static_cast<int>(c.type) << " " << c.start << "->" << c.end << " at " << c.time;
}

TEST(TweenExt, VectorOperationsStepAlongTheLineAndEaseEachComponent) {
  const glm::vec3 zero(0.0f), far(3.0f, 4.0f, 0.0f);  // 5 units away
  // The distance is 5, so a step of 1 covers a fifth of (3, 4, 0), which is (0.6, 0.8, 0).
  // Stepping the components separately would give (1, 1, 0) and bend the path.
  EXPECT_EQ(TweenExt::DoOperation(TweenType::MoveTowards, zero, far, 1.0f), glm::vec3(0.6f, 0.8f, 0.0f));
  EXPECT_EQ(TweenExt::DoOperation(TweenType::MoveTowards, zero, far, 5.0f), far) << "a step that reaches it";
  // With no distance left there is no direction to divide out, and a negative step must not push
  // the value off its end.
  EXPECT_EQ(TweenExt::DoOperation(TweenType::MoveTowards, far, far, -1.0f), far) << "no distance left";
  EXPECT_EQ(TweenExt::DoOperation(TweenType::Lerp, zero, far, 0.5f), glm::vec3(1.5f, 2.0f, 0.0f));
  EXPECT_EQ(TweenExt::DoOperation(TweenType::Lerp, glm::vec2(1.0f), glm::vec2(3.0f), 2.0f), glm::vec2(3.0f));
  // The factor at 0.75 is about 1.0997 and is the same for the three components, so z runs past -4
  // to about -4.399: the overshoot follows the direction of travel, not the sign of the axis.
  const glm::vec3 eased = TweenExt::DoOperation(TweenType::InOutBack, zero, glm::vec3(1.0f, 2.0f, -4.0f), 0.75f);
  EXPECT_NEAR(eased.x, 1.0996818f, 1e-5f);
  EXPECT_NEAR(eased.y, 2.0f * 1.0996818f, 1e-5f);
  EXPECT_NEAR(eased.z, -4.0f * 1.0996818f, 1e-5f);
  EXPECT_EQ(TweenExt::EaseInOut(glm::vec2(1.0f), glm::vec2(2.0f, 5.0f), 3.0f), glm::vec2(2.0f, 5.0f));
}

TEST(TweenExt, ColoursMoveEachChannelOnItsOwn) {
  // The channels have 1, 1, 0 and 0.25 to go. With a step of 0.5, red rises to 0.5, green falls to
  // 0.5, blue stays and alpha lands on 0.25, because its distance is shorter than the step. A step
  // along the four-dimensional line would leave alpha short.
  const glm::vec4 from(0.0f, 1.0f, 0.5f, 0.0f), to(1.0f, 0.0f, 0.5f, 0.25f);
  EXPECT_EQ(TweenExt::MoveTowards(from, to, 0.5f), glm::vec4(0.5f, 0.5f, 0.5f, 0.25f));
  EXPECT_EQ(TweenExt::DoOperation(TweenType::MoveTowards, from, to, 0.5f), glm::vec4(0.5f, 0.5f, 0.5f, 0.25f));
  EXPECT_EQ(TweenExt::DoOperation(TweenType::Lerp, from, to, 0.5f), glm::vec4(0.5f, 0.5f, 0.5f, 0.125f));
  EXPECT_EQ(TweenExt::DoOperation(TweenType::Lerp, from, to, 1.0f), to);
}

TEST(TweenExt, BackEaseInOutDipsOvershootsAndArrivesExactly) {
  struct Case {
    float t, expected, tolerance;
  } cases[] = {{0.0f, 0.0f, 0.0f},          {0.5f, 0.5f, 1e-6f},         {1.0f, 1.0f, 0.0f},
               {2.0f, 1.0f, 0.0f},          {0.25f, -0.0997f, 1e-4f},    {0.75f, 1.0997f, 1e-4f}};
  for (const Case& c : cases) EXPECT_NEAR(TweenExt::BackEaseInOut(0.0f, 1.0f, c.t), c.expected, c.tolerance) << c.t;
  EXPECT_EQ(TweenExt::BackEaseInOut(0.1f, 0.3f, 1.0f), 0.3f);
}

TEST(TweenExt, UnsupportedTypesFailWithANotImplementedError) {
  // Support depends on the value kind as well as on the type: InOutBack works for a vec3 above,
  // but throws here for a float and below for a vec4.
  EXPECT_THROW(TweenExt::DoOperation(TweenType::InOutBack, 0.0f, 1.0f, 0.5f), std::logic_error);
  EXPECT_THROW(TweenExt::DoOperation(TweenType::CustomCurve, 0.0f, 1.0f, 0.5f), std::logic_error);
  EXPECT_THROW(TweenExt::DoOperation(TweenType::InOutBack, glm::vec4(0.0f), glm::vec4(1.0f), 0.5f), std::logic_error);
  EXPECT_THROW(TweenExt::DoOperation(TweenType::CustomCurve, glm::vec3(0.0f), glm::vec3(1.0f), 0.5f),
               std::logic_error);
  EXPECT_THROW(TweenExt::DoOperation(static_cast<TweenType>(3), glm::vec2(0.0f), glm::vec2(1.0f), 0.5f),
               std::logic_error)
      << "an unused number from authored data";
  // The throw itself is checked above; this block reads the message, which has to name the cause.
  try {
    TweenExt::DoOperation(TweenType::InOutBack, 0.0f, 1.0f, 0.5f);
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("not implemented"), std::string::npos) << e.what();
  }
}

TEST(TweenExt, SmallHelpers) {
  EXPECT_TRUE(TweenExt::IsTowardsType(TweenType::MoveTowards));
  EXPECT_FALSE(TweenExt::IsTowardsType(TweenType::Lerp));
  EXPECT_FALSE(TweenExt::IsTowardsType(TweenType::CustomCurve));
  EXPECT_EQ(TweenExt::ClampToPositive(glm::vec3(-1.0f, 0.0f, 2.0f)), glm::vec3(0.0f, 0.0f, 2.0f));
}
