#pragma once
// Small step-wise vector and rotation helpers over GLM's vectors and
// quaternions, for code that moves or turns something a bounded amount per
// frame. Angles are in radians.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "utility/XorShiftRandom.h"

namespace Utility {

class mathx {
 public:
  mathx() = delete;

  static constexpr glm::vec3 up{0.0f, 1.0f, 0.0f};
  static constexpr glm::vec3 one{1.0f, 1.0f, 1.0f};

  // `target` when it is at most `maxDelta` away, else `current` moved by
  // `maxDelta` towards it (a negative step moves away).
  static float MoveTowards(float current, float target, float maxDelta);
  // `target` when it is reached (same point, or a non-negative step at least
  // as long as the distance), else `current` moved `maxDistanceDelta` along
  // the line to `target`.
  static glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta);
  // Component-wise product.
  static glm::vec3 Scale(const glm::vec3& a, const glm::vec3& b) { return a * b; }
  // Clamped to [0, 1]; NaN gives 0.
  static float Clamp01(float value);

  // The angle between two rotations: 0 for (nearly) the same rotation, q and
  // -q counting as the same.
  static float Angle(const glm::quat& q1, const glm::quat& q2);
  // `from` turned towards `to` by at most `maxRadiansDelta` (spherically);
  // `to` itself once the step covers the angle.
  static glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxRadiansDelta);
  // Roll (x), pitch (y) and yaw (z); pitch is +-pi/2 at the poles.
  static glm::vec3 ToEuler(const glm::quat& q);

  // A fresh xorshift generator seeded from the shared random source, so a
  // seeded run seeds it the same way.
  static XorShiftRandom GenerateNewRandom();
};

}  // namespace Utility
