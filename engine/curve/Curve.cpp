/*
 * Stores keyframes in time order and interpolates between neighbours with a cubic Hermite
 * polynomial. The constructors and AddKey keep the order that the binary search in Evaluate
 * depends on.
 */
#include "engine/curve/Curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

Curve::Curve(std::initializer_list<Keyframe> keys) : Curve(std::vector<Keyframe>(keys)) {}

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // The stable sort keeps keys with equal times in the order given.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero, so the slope is then 0. From (0, 0) to (2, 10) it is 5.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return Curve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

Curve Curve::Constant(float value) { return Curve({Keyframe{0.0f, value, 0.0f, 0.0f}}); }

void Curve::AddKey(const Keyframe& key) {
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(at, key);
}

float Curve::Evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  // NaN fails both range checks below, and the search would then return end().
  if (std::isnan(t)) return keys_.front().value;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // First key strictly after t; its predecessor starts the segment.
  auto right = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
  const Keyframe& k1 = *right;
  const Keyframe& k0 = *(right - 1);
  const float dt = k1.time - k0.time;
  if (dt <= 0.0f || !std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  const float s = (t - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time, so dt rescales them to the 0 to 1 range of s. With keys
  // (0, 0) and (2, 10) and zero tangents, t = 1 gives s = 0.5, h01 = 0.5 and the result 5.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
