#pragma once
// Authored float curves: keyframes joined by cubic Hermite segments, held
// flat before the first and after the last key.

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;        // seconds or any authored unit
  float value = 0.0f;       // the curve's value at `time`
  float inTangent = 0.0f;   // slope arriving at this key
  float outTangent = 0.0f;  // slope leaving this key

  bool operator==(const Keyframe&) const = default;
};

class Curve {
 public:
  Curve() = default;
  // Keys in any order; they are sorted by time.
  Curve(std::initializer_list<Keyframe> keys);
  explicit Curve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1), flat outside.
  static Curve Linear(float t0, float v0, float t1, float v1);
  static Curve Constant(float value);

  // Adds a key keeping time order; a key at the same time as an existing one
  // goes after it.
  void AddKey(const Keyframe& key);
  const std::vector<Keyframe>& Keys() const { return keys_; }

  // The value at `t`: 0 without keys; the first/last key's value outside
  // their times; Hermite between neighbours. A non-finite tangent on either
  // side of a segment makes it a step (holds the left key's value).
  float Evaluate(float t) const;

  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    v("keys_", keys_);
  }

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
