/*
 * Moves a position between 1 (A) and 0... and B at 1 is not how it runs: the position is 0 at A
 * and 1 at B, and each update turns it into an alpha for the sprites. Play prepares a transition
 * and starts the frame pass, OnSystemUpdate advances it by clock time and announces the arrival,
 * and Force jumps straight to an end. While a transition runs, _currentState names the state being
 * left, and _atRest tells whether it can be taken as the state reached.
 */
#include "tweening/ABAlphaSpriteTweener.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/log/Log.h"
#include "tweening/TweenClock.h"
#include "tweening/TweenExt.h"

namespace Tweening {
namespace {
constexpr const char* kName = "ABAlphaSpriteTweener";
}  // namespace

// The curve is evaluated at the position, not at the progress, so going to A plays it backwards: p
// = 0.25 evaluates it at 0.75.
float ABAlphaSpriteTweener::AlphaAt(float p) const {
  if (_tweenType == TweenType::CustomCurve) return _customCurve.Evaluate(_from + (_to - _from) * p);
  return TweenExt::DoOperation(_tweenType, _from, _to, p);
}

float ABAlphaSpriteTweener::EndAlpha() const {
  return _tweenType == TweenType::CustomCurve ? _customCurve.Evaluate(_to) : _to;
}

// A throw at sprite i leaves the sprites before it with the new alpha.
void ABAlphaSpriteTweener::Apply(float alpha) {
  for (std::size_t i = 0; i < _sprites.size(); ++i) {
    engine::SpriteRenderer* sprite = _sprites[i].Get();
    if (sprite == nullptr)
      throw std::runtime_error(std::string(kName) + ":: sprite " + std::to_string(i) + " is missing on " +
                               std::string(GetName()));
    sprite->color.a = alpha;
  }
}

void ABAlphaSpriteTweener::Prepare(bool toA) {
  _startTime = TweenClock::Now(_ignoreUpdateTimeScale);
  _duration = toA ? _durationToA : _durationToB;
  _from = toA ? 1.0f : 0.0f;
  _to = toA ? 0.0f : 1.0f;
  // Written as a negation so that NaN also counts as instant, along with zero, negative and
  // infinite durations. This keeps the division in OnSystemUpdate to finite, positive values.
  _instantLeg = !(_duration > 0.0f && std::isfinite(_duration));
}

void ABAlphaSpriteTweener::Play(bool toA) {
  const bool idle = !InFramePass();
  UsableDuration(toA ? _durationToA : _durationToB, false, kName, toA ? "_durationToA" : "_durationToB");
  Prepare(toA);
  // From the state, not the shown alpha: a curve whose ends show the same
  // alpha (a blink, 0 -> 1 -> 0) must still play.
  if (idle && _atRest && _currentState == (toA ? ABState::AState : ABState::BState)) _instantLeg = true;
  // Cleared until the next arrival or Force. After a DoA stopped halfway, _currentState is BState
  // although B is not shown; a DoB must then play rather than finish at once.
  _atRest = false;
  _currentState = toA ? ABState::BState : ABState::AState;  // the state being left
  StartFramePass();
}

void ABAlphaSpriteTweener::OnSystemUpdate(float /*deltaTime*/) {
  float p = 1.0f;
  if (!_instantLeg) {
    p = static_cast<float>((TweenClock::Now(_ignoreUpdateTimeScale) - _startTime) / _duration);
    // With 0.5 elapsed of a duration of 2, p is 0.25. Clamping makes the last update land exactly
    // on the end.
    p = p > 0.0f ? (p < 1.0f ? p : 1.0f) : 0.0f;
  }
  Apply(AlphaAt(p));
  OnTween.OnNext();
  if (p < 1.0f) return;
  // Stop and the state changes come before the arrival event, so a handler that starts a new
  // transition does not have it stopped or overwritten here.
  Stop();
  _atRest = true;
  if (_currentState == ABState::BState) {
    _currentState = ABState::AState;
    AReached.OnNext();
  } else {
    _currentState = ABState::BState;
    BReached.OnNext();
  }
}

void ABAlphaSpriteTweener::Force(bool toA) {
  Stop();
  // Needed for _to, which EndAlpha reads.
  Prepare(toA);
  const float alpha = EndAlpha();
  for (std::size_t i = 0; i < _sprites.size(); ++i) {
    if (engine::SpriteRenderer* sprite = _sprites[i].Get()) {
      sprite->color.a = alpha;
    } else {
      engine::Log::Error(std::string(kName) + (toA ? ":: ForceA" : ":: ForceB") + " with sprite " +
                             std::to_string(i) + " missing",
                         this);
    }
  }
  // Set after preparing, which would otherwise leave it at the state left.
  _currentState = toA ? ABState::AState : ABState::BState;
  _atRest = true;
}

}  // namespace Tweening
