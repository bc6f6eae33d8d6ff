/*
 * Scales an object between two authored scales, sharing the per-frame work with a driver. StartLeg
 * turns the authored settings into a ScalerLeg and a few leg fields, and CurrentLeg finds that leg
 * whether the driver or the scaler holds it. Plain legs are marked for the driver to ease inline;
 * the rest go through Continue, which computes the scale and tests for arrival. A leg that does
 * not loop ends in Arrive, a looping one in Turn, which calls StartLeg for the opposite end.
 */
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
// Negative, NaN and infinite delays all become 0, so the leg moves on its first update.
float SafeDelay(float seconds) { return seconds >= 0.0f && std::isfinite(seconds) ? seconds : 0.0f; }

bool KnownType(TweenType type) {
  return type == TweenType::MoveTowards || type == TweenType::Lerp || type == TweenType::InOutBack ||
         type == TweenType::CustomCurve;
}

// How the driver walks a leg of `type`: the common legs inline.
ScalerLeg::Walk WalkOf(TweenType type, bool special) {
  // Loops, instant legs and missing targets need the handling in Continue, so they override the
  // type's own inline walk.
  if (special) return ScalerLeg::Walk::Special;
  switch (type) {
    case TweenType::MoveTowards: return ScalerLeg::Walk::TowardsAfterDelay;
    case TweenType::Lerp: return ScalerLeg::Walk::Lerp;
    case TweenType::InOutBack: return ScalerLeg::Walk::InOutBack;
    default: return ScalerLeg::Walk::Special;
  }
}

}  // namespace

ABScaler::~ABScaler() {
  // Leaves the driver while the leg it hands back still has a home.
  StopFramePass();
}

void ABScaler::SetScaleA(const glm::vec3& value) {
  _scaleA = value;
  if (_aScale) {
    ScalerLeg& leg = CurrentLeg();
    leg.dest = value;
    if (const engine::SceneObject* target = _objToScale.Get()) leg.start = target->localScale;
  }
}

void ABScaler::SetScaleB(const glm::vec3& value) {
  _scaleB = value;
  if (_bScale) {
    ScalerLeg& leg = CurrentLeg();
    leg.dest = value;
    if (const engine::SceneObject* target = _objToScale.Get()) leg.start = target->localScale;
  }
}

void ABScaler::StartLeg(bool toA) {
  const float duration = toA ? _durationToA : _durationToB;
  ScalerLeg& leg = CurrentLeg();
  _legTarget = _objToScale;
  leg.target = _legTarget.Get();
  leg.dest = toA ? _scaleA : _scaleB;
  leg.start = toA ? _scaleB : _scaleA;
  leg.delayTimer = SafeDelay(toA ? _delayBeforeA : _delayBeforeB);
  _legInstant = !Usable(duration);
  _legType = KnownType(_tweenType) ? _tweenType : static_cast<TweenType>(2);
  // "Within a negative (or NaN) tolerance" is "exactly there", as 0 says.
  leg.sqrTolerance = _sqrTolerance >= 0.0f ? _sqrTolerance : 0.0f;
  // For timed types this turns seconds into progress: a 0.5 s duration gives 2, so 0.25 s is
  // half-way. An instant leg gets 0, which keeps a zero or NaN duration out of the division.
  leg.rate = _legInstant ? 0.0f : (TweenExt::IsTowardsType(_tweenType) ? duration : 1.0f / duration);
  leg.runtimeClock = _ignoreUpdateTimeScale;
  _legLoop = _loop;
  leg.walk = WalkOf(_tweenType, _legLoop || _legInstant || leg.target == nullptr);
  _aScale = toA;
  _bScale = !toA;
}

void ABScaler::Play(bool toA) {
  const bool towards = TweenExt::IsTowardsType(_tweenType);
  const glm::vec3& end = toA ? _scaleA : _scaleB;
  // Only an idle scaler rests anywhere; a curve makes the scale itself, so
  // there is no end to rest at.
  const engine::SceneObject* target = _objToScale.Get();
  const bool resting = !InFramePass() && _tweenType != TweenType::CustomCurve && target != nullptr &&
                       SqrDistance(target->localScale, end) <= kRestSqrDistance;
  // These two calls are made only for their reports; StartLeg does its own checks, which is why
  // loop turns stay silent.
  UsableDuration(toA ? _durationToA : _durationToB, towards, kName, toA ? "_durationToA" : "_durationToB");
  UsableDelay(toA ? _delayBeforeA : _delayBeforeB, kName, toA ? "_delayBeforeA" : "_delayBeforeB");
  _loopCountLeft = _loopCount;
  StartLeg(toA);
  if (resting) {
    ScalerLeg& leg = CurrentLeg();
    leg.start = end;
    _legInstant = true;
    // StartLeg chose the walk before this leg became instant, so it has to be changed here as
    // well.
    leg.walk = ScalerLeg::Walk::Special;
  }
  _isRunning = true;
  StartFramePass();
}

void ABScaler::Force(bool toA) {
  if (engine::SceneObject* target = Target(toA ? "ForceA" : "ForceB")) {
    target->localScale = toA ? _scaleA : _scaleB;
    if (toA) {
      OnReachedA();
    } else {
      OnReachedB();
    }
  }
}

void ABScaler::Stop() {
  _isRunning = false;
  StopFramePass();
}

// The driver eases the common legs itself; this is the whole update, for a
// call from outside the driver and (from Continue on) for the rest.
void ABScaler::OnSystemUpdate(float deltaTime) {
  ScalerLeg& leg = CurrentLeg();
  const float delta = TweenClock::Delta(leg.runtimeClock, deltaTime);
  const float timer = leg.delayTimer - delta;
  // Keeps falling below 0: a 0.1 s delay with 0.04 s updates reads 0.06, 0.02, -0.02, and a timed
  // leg takes the third update as 0.02 s of travel.
  leg.delayTimer = timer;
  if (timer > 0.0f) return;
  Continue(delta, timer);
}

void ABScaler::Continue(float delta, float timer) {
  ScalerLeg& leg = CurrentLeg();
  engine::SceneObject* target = leg.target;
  // The cached pointer is used only while the handle still yields the same object; otherwise it is
  // looked up again, or the update throws.
  if (_legTarget.GetObject() != target || target == nullptr) target = ResolveTarget();

  const TweenType type = _legType;
  const bool towards = TweenExt::IsTowardsType(type);
  float progress;
  if (_legInstant) {
    // An infinite step lets MoveTowards cover whatever distance is left in one update.
    progress = towards ? std::numeric_limits<float>::infinity() : 1.0f;
  } else {
    // Timed: the seconds since the delay ran out over the duration.
    progress = towards ? delta * leg.rate : -timer * leg.rate;
  }
  glm::vec3 scale;
  if (type == TweenType::CustomCurve) {
    scale = CurveScale(progress);
  } else {
    scale = TweenExt::DoOperation(type, towards ? target->localScale : leg.start, leg.dest, progress);
  }
  scale = TweenExt::ClampToPositive(scale);
  target->localScale = scale;

  if (_legLoop) {
    // At most one turn per update. After a turn at A the heading is B, and a timed progress still
    // at 1 would make the second test turn it straight back.
    if (!TestBSwitch(progress, scale)) TestASwitch(progress, scale);
    return;
  }
  if (!Reached(progress, scale, leg.dest)) return;
  Arrive(*target);
}

void ABScaler::Arrive(engine::SceneObject& target) {
  if (TweenExt::IsTowardsType(_legType)) target.localScale = TweenExt::ClampToPositive(CurrentLeg().dest);
  StopFramePass();
  _isRunning = false;
  if (_aScale) OnReachedA();
  if (_bScale) OnReachedB();
}

engine::SceneObject* ABScaler::ResolveTarget() {
  ScalerLeg& leg = CurrentLeg();
  leg.target = _legTarget.Get();
  if (leg.target == nullptr)
    throw std::runtime_error(std::string(kName) + ":: no object to scale on " + std::string(GetName()));
  return leg.target;
}

glm::vec3 ABScaler::CurveScale(float progress) const { return glm::vec3(_customCurve.Evaluate(progress)); }

// Asks whether A has been reached, and if so turns the scaler towards B.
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
  // Done before StartLeg, which may replace both the leg's type and its target.
  if (TweenExt::IsTowardsType(_legType)) {
    if (engine::SceneObject* target = _legTarget.Get())
      target->localScale = TweenExt::ClampToPositive(reachedA ? _scaleA : _scaleB);
  }
  // Rereads the authored settings, so clearing _loop in mid-leg still gives this turn, and a leg
  // that follows it ends through Arrive. Time past the old end is not carried over.
  StartLeg(!reachedA);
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

// A single step outside the leg logic: neither the frame pass nor CurrentState is touched, and the
// result is not passed through ClampToPositive.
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
