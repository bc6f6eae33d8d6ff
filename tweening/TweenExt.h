#pragma once
// The easing operations every two-state tweener shares. DoOperation takes a
// "time" that is a step length for MoveTowards and a normalised progress for
// the timed types.
//
// A type a value kind does not support (InOutBack for floats and colours,
// CustomCurve everywhere: members that offer a curve evaluate it themselves)
// throws std::logic_error, which the update scheduler logs and answers by
// dropping the tweener from its pass.
//
// Inline: they run once per running tweener per frame.

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Easing.h"
#include "tweening/TweenType.h"

namespace Tweening {

class TweenExt {
 public:
  static bool IsTowardsType(TweenType type) { return type == TweenType::MoveTowards; }

  // Each component below 0 raised to 0 (a scale never turns inside out).
  static glm::vec3 ClampToPositive(const glm::vec3& v) {
    return glm::vec3(v.x > 0.0f ? v.x : 0.0f, v.y > 0.0f ? v.y : 0.0f, v.z > 0.0f ? v.z : 0.0f);
  }

  static float DoOperation(TweenType type, float start, float end, float time) {
    switch (type) {
      case TweenType::MoveTowards: return Towards(start, end, time);
      case TweenType::Lerp: return LerpClamped(start, end, time);
      default: NotImplemented(type, "float");
    }
  }
  [[gnu::always_inline]] static glm::vec2 DoOperation(TweenType type, const glm::vec2& start, const glm::vec2& end, float time) {
    return DoVector(type, start, end, time, "2-vector");
  }
  [[gnu::always_inline]] static glm::vec3 DoOperation(TweenType type, const glm::vec3& start, const glm::vec3& end, float time) {
    return DoVector(type, start, end, time, "3-vector");
  }
  // Colours (RGBA): MoveTowards per channel, Lerp per channel.
  static glm::vec4 DoOperation(TweenType type, const glm::vec4& start, const glm::vec4& end, float time) {
    switch (type) {
      case TweenType::MoveTowards: return MoveTowards(start, end, time);
      case TweenType::Lerp: return time >= 1.0f ? end : start + (end - start) * Clamp01(time);
      default: NotImplemented(type, "colour");
    }
  }

  // BackEaseInOut on each component separately.
  static glm::vec2 EaseInOut(const glm::vec2& start, const glm::vec2& end, float time) {
    return time >= 1.0f ? end : start + (end - start) * engine::Easing::InOutBack(time);
  }
  static glm::vec3 EaseInOut(const glm::vec3& start, const glm::vec3& end, float time) {
    return time >= 1.0f ? end : start + (end - start) * engine::Easing::InOutBack(time);
  }

  // Each of the four channels moved from c0 towards c1 by at most `delta`,
  // independently.
  static glm::vec4 MoveTowards(const glm::vec4& c0, const glm::vec4& c1, float delta) {
    return glm::vec4(Towards(c0.r, c1.r, delta), Towards(c0.g, c1.g, delta), Towards(c0.b, c1.b, delta),
                     Towards(c0.a, c1.a, delta));
  }

  // Back ease-in-out from `start` to `end`: `t` is clamped above at 1 (where
  // the result is exactly `end`) but not below.
  static float BackEaseInOut(float start, float end, float t) {
    return t >= 1.0f ? end : start + (end - start) * engine::Easing::InOutBack(t);
  }

 private:
  static float Clamp01(float t) { return t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f; }

  static float Towards(float start, float end, float step) {
    const float d = end - start;
    if ((d >= 0.0f ? d : -d) <= step) return end;
    return start + (d >= 0.0f ? step : -step);
  }

  static float LerpClamped(float start, float end, float t) {
    return t >= 1.0f ? end : start + (end - start) * Clamp01(t);
  }

  template <class V>
  [[gnu::always_inline]] static V DoVector(TweenType type, const V& start, const V& end, float time, const char* kind) {
    switch (type) {
      case TweenType::MoveTowards: {
        const V d = end - start;
        const float sqrLength = glm::dot(d, d);
        if (sqrLength == 0.0f || (time >= 0.0f && sqrLength <= time * time)) return end;
        return start + d / std::sqrt(sqrLength) * time;
      }
      case TweenType::Lerp: return time >= 1.0f ? end : start + (end - start) * Clamp01(time);
      case TweenType::InOutBack: return EaseInOut(start, end, time);
      default: NotImplemented(type, kind);
    }
  }

  // Throws std::logic_error naming the type and the value kind.
  [[noreturn]] static void NotImplemented(TweenType type, const char* kind);
};

}  // namespace Tweening
