/*
 * Puts a two-state tweener into its world's frame pass, takes it out again and works out the
 * timing of its legs. TimeLeg turns an authored duration and delay into a start time and an
 * instant flag, and LegProgress later turns these into a step or a progress. The driver writes
 * link_ while inFramePass_ is kept here, so the two differ once the driver has dropped a failing
 * tweener.
 */
#include "tweening/ABTweener.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "engine/world/World.h"
#include "tweening/TweenClock.h"
#include "tweening/TweenerDriver.h"

namespace Tweening {
namespace {

std::string Describe(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0.0f ? "infinite" : "-infinite";
  // Six decimals are written, so 2 goes from "2.000000" through "2." to "2", and 1e-8 reads "0".
  std::string text = std::to_string(value);
  // "0.500000" reads better as "0.5".
  while (text.size() > 1 && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

ABTweener::~ABTweener() {
  // A scaler has left already (its leg is its own); this is for the others.
  if (link_.driver != nullptr) link_.driver->Dismiss(*this);
}

ScalerLeg* ABTweener::DrivenLeg() const {
  return link_.driver != nullptr ? link_.driver->ActiveLeg(*this) : nullptr;
}

void ABTweener::StartFramePass() {
  TweenerDriver::Current().Enlist(*this);
  inFramePass_ = true;
}

void ABTweener::StopFramePass() {
  // The link is empty when the tweener never joined or was dropped, so stopping twice does nothing
  // more.
  if (link_.driver != nullptr) link_.driver->Dismiss(*this);
  inFramePass_ = false;
}

bool ABTweener::UsableDuration(float value, bool towards, std::string_view member, std::string_view field) const {
  // NaN fails the comparison and takes the warning path.
  if (value > 0.0f && std::isfinite(value)) return true;
  if (value == 0.0f && !towards) return false;  // authored "at once"
  std::string text;
  text.append(member).append(":: ").append(field).append(" is ").append(Describe(value));
  text.append(towards ? ", not a positive finite speed" : ", not a finite number of seconds >= 0");
  text.append("; the transition completes at once");
  engine::Log::Warning(text, this);
  return false;
}

float ABTweener::UsableDelay(float value, std::string_view member, std::string_view field) const {
  if (value >= 0.0f && std::isfinite(value)) return value;
  std::string text;
  text.append(member).append(":: ").append(field).append(" is ").append(Describe(value));
  text.append(", not a finite number of seconds >= 0; no delay is used");
  engine::Log::Warning(text, this);
  return 0.0f;
}

ABTweener::LegTiming ABTweener::TimeLeg(float duration, float delay, bool towards, std::string_view member,
                                        std::string_view durationField, std::string_view delayField, bool warn) const {
  LegTiming timing;
  if (warn) {
    timing.instant = !UsableDuration(duration, towards, member, durationField);
    timing.delay = UsableDelay(delay, member, delayField);
  } else {
    // The same tests as in UsableDuration and UsableDelay, without the log; both branches must
    // agree.
    timing.instant = !(duration > 0.0f && std::isfinite(duration));
    timing.delay = delay >= 0.0f && std::isfinite(delay) ? delay : 0.0f;
  }
  timing.startTime = TweenClock::Runtime() + timing.delay;
  return timing;
}

float ABTweener::LegProgress(bool instant, bool towards, float delta, float duration, double startTime) {
  // Tested first, so a duration of 0 never reaches the division below.
  if (instant) return towards ? std::numeric_limits<float>::infinity() : 1.0f;
  if (towards) return delta * duration;
  // Started at 10 with duration 2, the clock at 10.5 gives 0.25; before the start time the result
  // is negative.
  return static_cast<float>((TweenClock::Runtime() - startTime) / duration);
}

}  // namespace Tweening
