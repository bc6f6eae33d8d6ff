#pragma once
// The easing curves every animation in the game shares: the tween library
// (engine/tween) and the two-state tweeners of the game (tweening/) both call
// these, so a curve has one definition.
//
// Each curve maps normalised progress to eased progress: 0 at 0 and exactly 1
// at 1. The "back" and "elastic" curves leave [0, 1] in between (they dip
// below the start or overshoot the end).

#include <cstdint>
#include <string_view>

namespace engine {

enum class Ease : std::uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// What a tween eases with when nobody says otherwise: quick start, soft end.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

namespace Easing {

// Overshoot of the back curves; the in-out curve overshoots 1.525 times more.
inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;  // 2.5949095

// `ease` at progress `t`, with `t` clamped to [0, 1] first (a NaN reads as
// 0), so the result is exactly 0 at or before the start and exactly 1 at or
// after the end.
float Evaluate(Ease ease, float t);

// The back ease-in-out without the clamp below 0 (a progress past 1 reads as
// 1): the form the two-state tweeners use, whose progress is never clamped
// below. Exactly 1 for t >= 1.
inline float InOutBack(float t) {
  if (t >= 1.0f) return 1.0f;
  float u = 2.0f * t;
  constexpr float s = kBackInOutOvershoot;
  if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
  u -= 2.0f;
  return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
}

// The name as written in code ("InOutBack"); "?" for a value out of range.
std::string_view Name(Ease ease);

}  // namespace Easing
}  // namespace engine
