/*
 * Carries an object between two points, one leg at a time. Prepare sets up a leg for both Play and
 * Force: the heading, both positions, a freshly drawn speed and the start time. Play then enters
 * the frame pass and OnSystemUpdate advances the object, while Force places it at the end
 * directly. Both routes finish in Arrive, which raises the events.
 */
#include "tweening/ABLocalMover.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "tweening/TweenClock.h"
#include "tweening/TweenExt.h"

namespace Tweening {
namespace {
constexpr const char* kName = "ABLocalMover";
}  // namespace

void ABLocalMover::OnEnable() {
  if (_runSeparately) DoB();
}

bool ABLocalMover::Prepare(bool toA) {
  const engine::SceneObject* a = _pointA.Get();
  const engine::SceneObject* b = _pointB.Get();
  if (a == nullptr || b == nullptr) {
    engine::Log::Error(std::string(kName) + ":: a transition without both points", this);
    return false;
  }
  _aDest = toA;
  _bDest = !toA;
  _currentState = toA ? ABState::AState : ABState::BState;
  _movementSpeed = engine::Random::Range(_minMaxSpeed.x, _minMaxSpeed.y);
  _destination = toA ? a->localPosition : b->localPosition;
  _startPos = toA ? b->localPosition : a->localPosition;
  const float delay = toA ? _delayBeforeA : _delayBeforeB;
  // A negative, NaN or infinite delay counts as none, so the start time is always finite relative
  // to the clock.
  _startTime = TweenClock::Runtime() + (delay >= 0.0f && std::isfinite(delay) ? delay : 0.0f);
  _instantLeg = !(_movementSpeed > 0.0f && std::isfinite(_movementSpeed));
  return true;
}

void ABLocalMover::Play(bool toA) {
  if ((toA ? _aDest : _bDest) && !_isRunning) return;  // already there, nothing runs
  const engine::SceneObject* moved = _objToMove.Get();
  const bool idle = !InFramePass();
  if (!Prepare(toA)) return;
  // Warned about only when it is played, not when it is forced.
  UsableDuration(_movementSpeed, TweenExt::IsTowardsType(_tweenType), kName, "_movementSpeed");
  UsableDelay(toA ? _delayBeforeA : _delayBeforeB, kName, toA ? "_delayBeforeA" : "_delayBeforeB");
  if (idle && moved != nullptr) {
    const glm::vec3 d = moved->localPosition - _destination;
    if (glm::dot(d, d) <= kRestSqrDistance) {
      // Timed types write the start position during the delay, so without this the resting object
      // would jump to the other point first.
      _startPos = _destination.Value();
      _instantLeg = true;
    }
  }
  _isRunning = true;
  OnStarted.OnNext();
  StartFramePass();
}

void ABLocalMover::Force(bool toA) {
  if (!Prepare(toA)) return;
  if (engine::SceneObject* moved = _objToMove.Get()) {
    moved->localPosition = _destination;
  } else {
    engine::Log::Error(std::string(kName) + ":: a forced end without an object to move", this);
    return;
  }
  Arrive(toA);
}

// Clearing both headings lets the same end be played again, whereas after a plain arrival the
// heading stays and Play returns early.
void ABLocalMover::Stop() {
  _isRunning = false;
  _aDest = false;
  _bDest = false;
  StopFramePass();
}

void ABLocalMover::OnSystemUpdate(float deltaTime) {
  engine::SceneObject* moved = _objToMove.Get();
  if (moved == nullptr) throw std::runtime_error(std::string(kName) + ":: no object to move on " + std::string(GetName()));
  const bool towards = TweenExt::IsTowardsType(_tweenType);
  float progress;
  if (_instantLeg) {
    // An infinite step reaches the end from any distance, while for timed types 1 means the whole
    // way.
    progress = towards ? std::numeric_limits<float>::infinity() : 1.0f;
    if (!towards && TweenClock::Runtime() < _startTime) progress = 0.0f;  // still in its delay
  } else if (towards) {
    progress = deltaTime * _movementSpeed;
  } else {
    // Played at 9 with a delay of 1 and a duration of 2, the start time is 10: clock 9.5 gives
    // -0.25, held at 0, clock 11 gives 0.5, and 13 gives 1.
    const float p = static_cast<float>((TweenClock::Runtime() - _startTime) / _movementSpeed);
    progress = p > 0.0f ? (p < 1.0f ? p : 1.0f) : 0.0f;
  }
  const glm::vec3 start = towards ? moved->localPosition : _startPos;
  const glm::vec3 position = TweenExt::DoOperation(_tweenType, start, _destination, progress);
  moved->localPosition = position;
  const glm::vec3 left = position - _destination;
  const float sqrLeft = glm::dot(left, left);
  if (!(sqrLeft == 0.0f || sqrLeft <= _sqrTolerance)) {
    OnTween.OnNext();
    return;
  }
  moved->localPosition = _destination;
  // The running flag stays set through the events, so a subscriber's Stop is what ends the loop.
  // Each return leg goes through Prepare and not Play, so it rereads the points and redraws the
  // speed but raises no OnStarted.
  if (_loop) {
    Arrive(_aDest);
    if (_isRunning && Prepare(!_aDest)) StartFramePass();  // unless a subscriber stopped it
    return;
  }
  _isRunning = false;
  StopFramePass();
  Arrive(_aDest);
}

void ABLocalMover::Arrive(bool a) {
  _currentState = a ? ABState::AState : ABState::BState;
  (a ? AReached : BReached).OnNext();
  Complete.OnNext();
}

}  // namespace Tweening
