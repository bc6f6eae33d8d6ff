/*
 * Resizes a UI rectangle between two authored sizes, one leg at a time. Play prepares a leg
 * through SetDest and joins the frame pass; OnSystemUpdate then counts down the delay, writes the
 * eased size and tests for arrival. An arrival ends the run through OnReached or, when looping,
 * goes to Turn, which prepares the opposite leg.
 */
#include "tweening/ABRectTrmSizeTweener.h"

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

constexpr const char* kName = "ABRectTrmSizeTweener";

float SqrDistance(const glm::vec2& a, const glm::vec2& b) { return glm::dot(a - b, a - b); }

}  // namespace

void ABRectTrmSizeTweener::SetDest(bool toA, bool warn) {
  const float duration = toA ? _durationToA : _durationToB;
  const LegTiming timing = TimeLeg(duration, toA ? _delayBeforeA : _delayBeforeB, TweenExt::IsTowardsType(_tweenType),
                                  kName, toA ? "_durationToA" : "_durationToB",
                                  toA ? "_delayBeforeA" : "_delayBeforeB", warn);
  _destSize = toA ? _sizeA : _sizeB;
  _startSize = toA ? _sizeB : _sizeA;
  _duration = duration;
  _instantLeg = timing.instant;
  _aSize = toA;
  _bSize = !toA;
  _startTime = timing.startTime;
  _delayTimer = timing.delay;
}

void ABRectTrmSizeTweener::Play(bool toA) {
  const engine::UIRect* rect = _objToResize.Get();
  // Must be read before StartFramePass, which makes InFramePass true. A rectangle already at the
  // requested end gets a leg that starts and finishes there, so a timed type does not jump to the
  // opposite size first.
  const bool resting = !InFramePass() && rect != nullptr &&
                       SqrDistance(rect->RectSize(), toA ? _sizeA : _sizeB) <= kRestSqrDistance;
  _loopCountLeft = _loopCount;
  SetDest(toA, true);
  if (resting) {
    _startSize = _destSize.Value();
    _instantLeg = true;
  }
  _isRunning = true;
  StartFramePass();
}

// A running leg is not stopped here and carries on at its next update.
void ABRectTrmSizeTweener::Force(bool toA) {
  if (engine::UIRect* rect = Target(toA ? "ForceA" : "ForceB")) {
    rect->SetSizeWithCurrentAnchors(toA ? _sizeA : _sizeB);
    OnReached(toA);
  }
}

void ABRectTrmSizeTweener::Stop() {
  _isRunning = false;
  StopFramePass();
}

void ABRectTrmSizeTweener::OnSystemUpdate(float deltaTime) {
  const float delta = TweenClock::Delta(_ignoreUpdateTimeScale, deltaTime);
  _delayTimer -= delta;
  if (_delayTimer > 0.0f) return;
  engine::UIRect* rect = _objToResize.Get();
  if (rect == nullptr) throw std::runtime_error(std::string(kName) + ":: no rectangle to resize on " + std::string(GetName()));
  const bool towards = TweenExt::IsTowardsType(_tweenType);
  const float progress = LegProgress(_instantLeg, towards, delta, _duration, _startTime);
  // MoveTowards steps from the rectangle's present size, timed types from the leg's fixed start.
  const glm::vec2 start = towards ? rect->RectSize() : _startSize;
  const glm::vec2 size = TweenExt::DoOperation(_tweenType, start, _destSize, progress);
  rect->SetSizeWithCurrentAnchors(size);

  // Every type arrives by being near the end; at p >= 1 the eased size is
  // the end itself, so a timed leg never overruns its duration.
  const float sqrLeft = SqrDistance(size, _destSize);
  // With a tolerance of 0.1, a width 0.3 short gives 0.09 and arrives. The zero test lets an exact
  // hit arrive even under a negative tolerance.
  if (!(sqrLeft == 0.0f || sqrLeft <= _sqrTolerance || (!towards && progress >= 1.0f))) return;
  if (_loop) {
    Turn(_aSize);
    return;
  }
  rect->SetSizeWithCurrentAnchors(_destSize);
  // Leaving the pass before the event keeps a leg that a subscriber starts from being stopped
  // here.
  StopFramePass();
  _isRunning = false;
  OnReached(_aSize);
}

void ABRectTrmSizeTweener::Turn(bool reachedA) {
  if (engine::UIRect* rect = _objToResize.Get()) rect->SetSizeWithCurrentAnchors(reachedA ? _sizeA : _sizeB);
  SetDest(!reachedA, false);
  // With _loopCount 2 the first two turns leave 1 and 0, and the third stops: three legs in all.
  if (_loopCountLeft >= 1) {
    --_loopCountLeft;
  } else {
    StopFramePass();
    _isRunning = false;
  }
  (reachedA ? AReached : BReached).OnNext();
}

void ABRectTrmSizeTweener::OnReached(bool a) {
  _currentState = a ? ABState::AState : ABState::BState;
  (a ? AReached : BReached).OnNext();
}

engine::UIRect* ABRectTrmSizeTweener::Target(const char* operation) const {
  if (engine::UIRect* rect = _objToResize.Get()) return rect;
  engine::Log::Error(std::string(kName) + ":: " + operation + " without a rectangle to resize", this);
  return nullptr;
}

}  // namespace Tweening
