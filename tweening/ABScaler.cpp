#include "tweening/ABScaler.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "engine/log/Log.h"
#include "tweening/TweenClock.h"
#include "tweening/TweenExt.h"

namespace Tweening {
namespace {

constexpr const char* kName = "ABScaler";

float SqrDistance(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d);
}

bool Usable(float seconds) { return seconds > 0.0f && std::isfinite(seconds); }
float SafeDelay(float seconds) { return seconds >= 0.0f && std::isfinite(seconds) ? seconds : 0.0f; }

}  // namespace

void ABScaler::SetScaleA(const glm::vec3& value) {
  _scaleA = value;
  if (_aScale) {
    _destScale = value;
    if (const engine::SceneObject* target = _objToScale.Get()) _startScale = target->localScale;
  }
}

void ABScaler::SetScaleB(const glm::vec3& value) {
  _scaleB = value;
  if (_bScale) {
    _destScale = value;
    if (const engine::SceneObject* target = _objToScale.Get()) _startScale = target->localScale;
  }
}

void ABScaler::SetDestA() {
  const float delay = SafeDelay(_delayBeforeA);
  _destScale = _scaleA;
  _startScale = _scaleB;
  _scaleDuration = _durationToA;
  _instantLeg = !Usable(_durationToA);
  _aScale = true;
  _bScale = false;
  _startTime = TweenClock::Now(_ignoreUpdateTimeScale) + delay;
  _delayTimer = delay;
}

void ABScaler::SetDestB() {
  const float delay = SafeDelay(_delayBeforeB);
  _destScale = _scaleB;
  _startScale = _scaleA;
  _scaleDuration = _durationToB;
  _instantLeg = !Usable(_durationToB);
  _bScale = true;
  _aScale = false;
  _startTime = TweenClock::Now(_ignoreUpdateTimeScale) + delay;
  _delayTimer = delay;
}

void ABScaler::Play(bool toA) {
  const bool towards = TweenExt::IsTowardsType(_tweenType);
  const glm::vec3& end = toA ? _scaleA : _scaleB;
  // Only an idle scaler rests anywhere; a curve makes the scale itself, so
  // there is no end to rest at.
  const engine::SceneObject* target = _objToScale.Get();
  const bool resting = !InFramePass() && _tweenType != TweenType::CustomCurve && target != nullptr &&
                       SqrDistance(target->localScale, end) <= kRestSqrDistance;
  UsableDuration(toA ? _durationToA : _durationToB, towards, kName, toA ? "_durationToA" : "_durationToB");
  UsableDelay(toA ? _delayBeforeA : _delayBeforeB, kName, toA ? "_delayBeforeA" : "_delayBeforeB");
  _loopCountLeft = _loopCount;
  if (toA) {
    SetDestA();
  } else {
    SetDestB();
  }
  if (resting) {
    _startScale = end;
    _instantLeg = true;
  }
  _isRunning = true;
  StartFramePass();
}

void ABScaler::DoA() { Play(true); }
void ABScaler::DoB() { Play(false); }

void ABScaler::ForceA() {
  if (engine::SceneObject* target = Target("ForceA")) {
    target->localScale = _scaleA;
    OnReachedA();
  }
}

void ABScaler::ForceB() {
  if (engine::SceneObject* target = Target("ForceB")) {
    target->localScale = _scaleB;
    OnReachedB();
  }
}

void ABScaler::Stop() {
  _isRunning = false;
  StopFramePass();
}

void ABScaler::OnSystemUpdate(float deltaTime) {
  const float delta = TweenClock::Delta(_ignoreUpdateTimeScale, deltaTime);
  _delayTimer -= delta;
  if (_delayTimer > 0.0f) return;
  engine::SceneObject* target = _objToScale.Get();
  if (target == nullptr) throw std::runtime_error(std::string(kName) + ":: no object to scale on " + std::string(GetName()));

  const bool towards = TweenExt::IsTowardsType(_tweenType);
  float progress;
  if (_instantLeg) {
    progress = towards ? std::numeric_limits<float>::infinity() : 1.0f;
  } else if (towards) {
    progress = delta * _scaleDuration;
  } else {
    progress = static_cast<float>((TweenClock::Now(_ignoreUpdateTimeScale) - _startTime) / _scaleDuration);
  }
  const glm::vec3 scale = PerformScaling(*target, progress);

  if (_loop) {
    if (!TestBSwitch(progress, scale)) TestASwitch(progress, scale);
    return;
  }
  if (!Reached(progress, scale, _destScale)) return;
  if (towards) target->localScale = TweenExt::ClampToPositive(_destScale);
  StopFramePass();
  _isRunning = false;
  if (_aScale) OnReachedA();
  if (_bScale) OnReachedB();
}

glm::vec3 ABScaler::PerformScaling(engine::SceneObject& target, float progress) {
  glm::vec3 scale;
  if (_tweenType == TweenType::CustomCurve) {
    scale = glm::vec3(_customCurve.Evaluate(progress));
  } else {
    const glm::vec3 start = TweenExt::IsTowardsType(_tweenType) ? target.localScale : _startScale;
    scale = TweenExt::DoOperation(_tweenType, start, _destScale, progress);
  }
  scale = TweenExt::ClampToPositive(scale);
  target.localScale = scale;
  return scale;
}

bool ABScaler::Reached(float progress, const glm::vec3& scale, const glm::vec3& end) const {
  if (!TweenExt::IsTowardsType(_tweenType)) return progress >= 1.0f;
  const float d = SqrDistance(scale, end);
  return d == 0.0f || d <= _sqrTolerance;
}

bool ABScaler::TestBSwitch(float progress, const glm::vec3& scale) {
  if (!_aScale || !Reached(progress, scale, _scaleA)) return false;
  Turn(true);
  return true;
}

bool ABScaler::TestASwitch(float progress, const glm::vec3& scale) {
  if (!_bScale || !Reached(progress, scale, _scaleB)) return false;
  Turn(false);
  return true;
}

void ABScaler::Turn(bool reachedA) {
  if (TweenExt::IsTowardsType(_tweenType)) {
    if (engine::SceneObject* target = _objToScale.Get())
      target->localScale = TweenExt::ClampToPositive(reachedA ? _scaleA : _scaleB);
  }
  if (reachedA) {
    SetDestB();
  } else {
    SetDestA();
  }
  if (!_infiniteLoop) {
    if (_loopCountLeft >= 1) {
      --_loopCountLeft;
    } else {
      StopFramePass();
      _isRunning = false;  // idle now, so it must not read as running
    }
  }
  // Last, so that a subscriber who restarts the scaler is not overruled.
  (reachedA ? AReached : BReached).OnNext();
}

void ABScaler::OnReachedA() {
  _currentState = ABState::AState;
  AReached.OnNext();
}

void ABScaler::OnReachedB() {
  _currentState = ABState::BState;
  BReached.OnNext();
}

glm::vec3 ABScaler::MoveTowardsDirectly(const glm::vec3& to, float delta) {
  engine::SceneObject* target = Target("MoveTowardsDirectly");
  if (target == nullptr) return to;
  target->localScale = TweenExt::DoOperation(TweenType::MoveTowards, target->localScale, to, delta);
  return target->localScale;
}

engine::SceneObject* ABScaler::Target(const char* operation) const {
  if (engine::SceneObject* target = _objToScale.Get()) return target;
  engine::Log::Error(std::string(kName) + ":: " + operation + " without an object to scale", this);
  return nullptr;
}

}  // namespace Tweening
