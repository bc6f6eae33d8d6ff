/*
 * Computes eased progress for a named curve. Evaluate settles the two ends and NaN itself and
 * hands the rest to Inner, which picks the formula; several formulas depend on that, because they
 * miss 0 or 1 slightly at the ends or take roots that need progress within the range. Name maps
 * the same enum to text through a table in enum order.
 */
#include "engine/tween/Easing.h"

#include <cmath>
#include <numbers>

#include "engine/math/Trig.h"

namespace engine::Easing {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of the same steepness, whose low points rise from 0 to 0.75, 0.9375 and 0.984375.
// They meet at height 1: since 2.75 squared is 7.5625, the first reaches exactly 1 at t = 1/2.75,
// where the second begins.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Progress in (0, 1): the ends are answered before this is reached.
float Inner(Ease ease, float t) {
  constexpr float c1 = kBackOvershoot;
  // One more than c1, so that InBack's c3 - c1 comes to 1 at the end.
  constexpr float c3 = c1 + 1.0f;
  // The angle uses t * 10, so one swing lasts 0.3 of the progress; for the in-out curve, with t *
  // 20, it lasts 0.225.
  constexpr float elastic = 2.0f * kPi / 3.0f;
  constexpr float elasticInOut = 2.0f * kPi / 4.5f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - Trig::Cos(t * kPi / 2.0f);
    case Ease::OutSine: return Trig::Sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(Trig::Cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    // The in-out curves join two halves at 0.5: here 2 * 0.25 on the left and 1 - 1/2 on the right
    // both give 0.5.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::InOutQuint:
      return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
    // At t = 0 this would be 2^-10, about 0.001, and OutExpo would stop as far short of 1;
    // Evaluate's early returns supply the exact ends.
    case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    // Progress beyond 1 would make the root's argument negative and the result NaN.
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
    case Ease::InOutBack: return InOutBack(t);
    case Ease::InElastic: return -std::pow(2.0f, 10.0f * t - 10.0f) * Trig::Sin((t * 10.0f - 10.75f) * elastic);
    case Ease::OutElastic: return std::pow(2.0f, -10.0f * t) * Trig::Sin((t * 10.0f - 0.75f) * elastic) + 1.0f;
    case Ease::InOutElastic:
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * Trig::Sin((20.0f * t - 11.125f) * elasticInOut)) / 2.0f
                      : (std::pow(2.0f, -20.0f * t + 10.0f) * Trig::Sin((20.0f * t - 11.125f) * elasticInOut)) / 2.0f +
                            1.0f;
    // The in curve is the out curve turned round. InOutBounce squeezes both into half the range: t
    // = 0.25 gives (1 - OutBounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  return t;  // a value out of range eases linearly
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // Written as a negation because comparisons with NaN are false; "t <= 0" would let NaN through
  // to the formulas.
  if (!(t > 0.0f)) return 0.0f;  // NaN too
  if (t >= 1.0f) return 1.0f;
  return Inner(ease, t);
}

std::string_view Name(Ease ease) {
  // Indexed by the enum's value, so a curve added to or moved within Ease needs the same change
  // here.
  static constexpr std::string_view kNames[] = {
      "Linear",    "InSine",     "OutSine",      "InOutSine", "InQuad",    "OutQuad",     "InOutQuad",
      "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",   "OutQuart",  "InOutQuart",  "InQuint",
      "OutQuint",  "InOutQuint", "InExpo",       "OutExpo",   "InOutExpo", "InCirc",      "OutCirc",
      "InOutCirc", "InBack",     "OutBack",      "InOutBack", "InElastic", "OutElastic",  "InOutElastic",
      "InBounce",  "OutBounce",  "InOutBounce"};
  const auto i = static_cast<std::size_t>(ease);
  return i < std::size(kNames) ? kNames[i] : std::string_view("?");
}

}  // namespace engine::Easing
