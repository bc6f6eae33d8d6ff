/*
 * Eases an object's world position towards an end point, one step per update while the mover is in
 * the frame pass. Play fixes the destination, delay and start time; OnSystemUpdate counts the
 * delay down, moves the object and hands a finished leg to Arrive, which Force also uses to skip
 * the travel. With looping on, Arrive itself starts the opposite leg.
 */
#include "tweening/ABMover.h"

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
constexpr const char* kName = "ABMover";
}  // namespace

void ABMover::OnEnable() {
  if (!_autoRun) return;
  ForceA();
  DoB();
}

void ABMover::Play(bool toA) {
  const engine::SceneObject* end = (toA ? _pointA : _pointB).Get();
  if (end == nullptr) {
    engine::Log::Error(std::string(kName) + (toA ? ":: DoA without a point A" : ":: DoB without a point B"), this);
    return;
  }
  const LegTiming timing = TimeLeg(_duration, toA ? _delayBeforeA : _delayBeforeB, TweenExt::IsTowardsType(_tweenType),
                                  kName, "_duration", toA ? "_delayBeforeA" : "_delayBeforeB");
  _destination = end->GetPosition() + (toA ? PointAOffset : PointBOffset);
  _aDest = toA;
  _bDest = !toA;
  _delay = timing.delay;
  _startTime = timing.startTime;
  _instantLeg = timing.instant;
  _isRunning = true;
  StartFramePass();
  // Raised last, so a subscriber that calls Stop here is not overruled by the lines above.
  OnStarted.OnNext();
}

void ABMover::Force(bool toA) {
  engine::SceneObject* moved = _objToMove.Get();
  const engine::SceneObject* end = (toA ? _pointA : _pointB).Get();
  if (moved == nullptr || end == nullptr) return;
  moved->SetPosition(end->GetPosition());
  Arrive(toA);
}

void ABMover::Stop() {
  _isRunning = false;
  _aDest = false;
  _bDest = false;
  StopFramePass();
}

void ABMover::OnSystemUpdate(float deltaTime) {
  const float delta = TweenClock::Delta(_ignoreTimeScale, deltaTime);
  // A 0.5 s delay with 0.25 s updates goes 0.25, then 0, and the object moves on that second
  // update.
  _delay -= delta;
  if (_delay > 0.0f) return;
  engine::SceneObject* moved = _objToMove.Get();
  if (moved == nullptr) throw std::runtime_error(std::string(kName) + ":: no object to move on " + std::string(GetName()));
  const bool towards = TweenExt::IsTowardsType(_tweenType);
  const float progress = LegProgress(_instantLeg, towards, delta, _duration, _startTime);
  const glm::vec3 position = TweenExt::DoOperation(_tweenType, moved->GetPosition(), _destination, progress);
  moved->SetPosition(position);
  const glm::vec3 left = position - _destination;
  const float sqrLeft = glm::dot(left, left);
  // The separate zero test lets an exact hit count even when the tolerance is negative or NaN.
  if (!(sqrLeft == 0.0f || sqrLeft <= _sqrTolerance)) {
    OnTween.OnNext();
    return;
  }
  moved->SetPosition(_destination);
  // Cleared before Arrive, because a looping Arrive starts the next leg, which sets the flag and
  // joins the frame pass again.
  _isRunning = false;
  StopFramePass();
  Arrive(_aDest);
}

void ABMover::Arrive(bool a) {
  _currentState = a ? ABState::AState : ABState::BState;
  (a ? AReached : BReached).OnNext();
  Complete.OnNext();
  if (_loop) {
    if (a) {
      DoB();
    } else {
      DoA();
    }
  }
}

}  // namespace Tweening
