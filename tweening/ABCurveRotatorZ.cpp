#include "tweening/ABCurveRotatorZ.h"

#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/log/Log.h"
#include "tweening/TweenClock.h"
#include "tweening/TweenExt.h"

namespace Tweening {
namespace {
constexpr const char* kName = "ABCurveRotatorZ";
}  // namespace

glm::quat ABCurveRotatorZ::RotationAt(float v) const {
  // With the default 35 degrees, a curve value of 0.5 gives 17.5 degrees.
  return glm::angleAxis(glm::radians(_curve.Evaluate(v) * _maxAngle), glm::vec3(0.0f, 0.0f, 1.0f));
}

void ABCurveRotatorZ::Play(bool toA) {
  const float end = toA ? 0.0f : 1.0f;
  // From the state, not the shown angle: a curve that swings out and back
  // shows the same angle at both ends and must still play.
  const bool resting = !InFramePass() && _atRest && _currentState == (toA ? ABState::AState : ABState::BState);
  _atRest = false;
  _instantLeg = !UsableDuration(_duration, false, kName, "_duration") || resting;
  const float delay = UsableDelay(toA ? _delayBeforeA : _delayBeforeB, kName, toA ? "_delayBeforeA" : "_delayBeforeB");
  _currentState = toA ? ABState::BState : ABState::AState;  // the state being left
  _startTime = TweenClock::Runtime() + delay;
  _startValue = resting ? end : 1.0f - end;
  _destValue = end;
  StartFramePass();
}

void ABCurveRotatorZ::OnSystemUpdate(float /*deltaTime*/) {
  engine::SceneObject* target = _target.Get();
  if (target == nullptr) throw std::runtime_error(std::string(kName) + ":: no object to rotate on " + std::string(GetName()));
  const double elapsed = TweenClock::Runtime() - _startTime;
  float p = _instantLeg ? (elapsed < 0.0 ? 0.0f : 1.0f) : static_cast<float>(elapsed / _duration);
  // Held at the start during the delay, MoveTowards as well as Lerp.
  if (p < 0.0f) p = 0.0f;
  const float v = TweenExt::DoOperation(_tweenType, _startValue, _destValue, p);
  target->SetRotation(RotationAt(v));
  if (p < 1.0f) return;
  StopFramePass();
  _atRest = true;
  if (_currentState == ABState::BState) {
    _currentState = ABState::AState;
    AReached.OnNext();
  } else {
    _currentState = ABState::BState;
    BReached.OnNext();
  }
  Complete.OnNext();
}

void ABCurveRotatorZ::Force(bool toA) {
  engine::SceneObject* target = _target.Get();
  if (target == nullptr) {
    engine::Log::Error(std::string(kName) + (toA ? ":: ForceA" : ":: ForceB") + " without an object to rotate", this);
    return;
  }
  _currentState = toA ? ABState::AState : ABState::BState;
  _atRest = true;
  target->SetRotation(RotationAt(toA ? 0.0f : 1.0f));
}

}  // namespace Tweening
