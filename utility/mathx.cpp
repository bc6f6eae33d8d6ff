/*
 * Moves numbers, points and rotations by a bounded step, and adds a clamp, an Euler conversion and
 * a seeded generator. RotateTowards builds on Angle, both to size its step and to leave early; the
 * others stand alone. The rotation code expects unit quaternions, since it reads their dot product
 * as the cosine of half the angle between them.
 */
#include "utility/mathx.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/random/Random.h"

namespace Utility {

float mathx::MoveTowards(float current, float target, float maxDelta) {
  const float d = target - current;
  if (std::abs(d) <= maxDelta) return target;
  // Zero is reached when current equals target but the step is negative; the value then stays put.
  const float sign = d > 0.0f ? 1.0f : (d < 0.0f ? -1.0f : 0.0f);
  return current + sign * maxDelta;
}

glm::vec3 mathx::MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta) {
  const glm::vec3 d = target - current;
  const float squared = glm::dot(d, d);
  // The zero test prevents a division by zero below. The sign test is needed because squaring
  // hides it: a step of -2 at distance 1 would pass as 1 <= 4 and jump to the target.
  if (squared == 0.0f || (maxDistanceDelta >= 0.0f && squared <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + d / std::sqrt(squared) * maxDistanceDelta;
}

float mathx::Clamp01(float value) {
  if (!(value > 0.0f)) return 0.0f;  // NaN too
  return value < 1.0f ? value : 1.0f;
}

float mathx::Angle(const glm::quat& q1, const glm::quat& q2) {
  const float d = glm::dot(q1, q2);
  if (d > 0.999999f) return 0.0f;
  // The absolute value makes q and -q equal, and the cap keeps rounding above 1 from turning acos
  // into NaN. A dot of 0.7071 gives 2 * 0.785, about 1.57.
  return 2.0f * std::acos(std::min(std::abs(d), 1.0f));
}

glm::quat mathx::RotateTowards(const glm::quat& from, const glm::quat& to, float maxRadiansDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  const float ratio = maxRadiansDelta / angle;
  // The share of the turn to make: a step of 0.5 over an angle of 2 gives 0.25. A negative step
  // gives a negative share, which turns away from `to`.
  const float t = std::isnan(ratio) ? 1.0f : std::min(1.0f, ratio);

  glm::quat end = to;
  float dot = glm::dot(from, end);
  if (dot < 0.0f) {  // the shorter way round
    end = -end;
    dot = -dot;
  }
  if (dot < 0.9995f) {
    const float theta = std::acos(dot);
    const float s = std::sin(theta);
    // The two weights run from (1, 0) at t = 0 to (0, 1) at t = 1, keeping the result at unit
    // length.
    const float a = std::sin((1.0f - t) * theta) / s;
    const float b = std::sin(t * theta) / s;
    return glm::quat(a * from.w + b * end.w, a * from.x + b * end.x, a * from.y + b * end.y, a * from.z + b * end.z);
  }
  // Nearly parallel: sin(theta) is too small to divide by.
  const glm::quat mixed(from.w + t * (end.w - from.w), from.x + t * (end.x - from.x), from.y + t * (end.y - from.y),
                        from.z + t * (end.z - from.z));
  return glm::normalize(mixed);
}

glm::vec3 mathx::ToEuler(const glm::quat& q) {
  const double w = q.w, x = q.x, y = q.y, z = q.z;
  const double roll = std::atan2(2.0 * (w * x + y * z), 1.0 - 2.0 * (x * x + y * y));
  const double sinPitch = 2.0 * (w * y - z * x);
  // Rounding can push the sine just past 1, where asin would return NaN.
  const double pitch =
      std::abs(sinPitch) >= 1.0 ? std::copysign(std::numbers::pi / 2.0, sinPitch) : std::asin(sinPitch);
  const double yaw = std::atan2(2.0 * (w * z + x * y), 1.0 - 2.0 * (y * y + z * z));
  return {static_cast<float>(roll), static_cast<float>(pitch), static_cast<float>(yaw)};
}

XorShiftRandom mathx::GenerateNewRandom() {
  return XorShiftRandom::FromSeed(static_cast<std::uint32_t>(engine::Random::NextBits() >> 32));
}

}  // namespace Utility
