/*
 * Moves a UI rectangle between two anchored positions. Play fixes the end, start, delay and timing
 * of a leg; each update waits out the delay, steps the position and checks the squared distance
 * left. Arrival and Force both finish in Arrive, so forcing an end raises its event too.
 */
#include "tweening/ABAnchoredMover.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "tweening/TweenClock.h"
#include "tweening/TweenExt.h"

namespace Tweening {
namespace {
constexpr const char* kName = "ABAnchoredMover";
}  // namespace

void ABAnchoredMover::Play(bool toA) {
  const engine::UIRect* rect = _objToMove.Get();
  const glm::vec2 end = toA ? glm::vec2(_initialA) : glm::vec2(_destinationB);
  const bool resting = !InFramePass() && rect != nullptr &&
                       glm::dot(rect->anchoredPosition - end, rect->anchoredPosition - end) <= kRestSqrDistance;
  const LegTiming timing = TimeLeg(_movementSpeed, toA ? _delayBeforeA : _delayBeforeB,
                                  TweenExt::IsTowardsType(_tweenType), kName, "_movementSpeed",
                                  toA ? "_delayBeforeA" : "_delayBeforeB");
  _instantLeg = timing.instant || resting;
  _isRunning = true;
  _delay = timing.delay;
  _startTime = timing.startTime;
  _destination = end;
  // A resting mover starts from its own end, so a timed type has no distance to cover and does not
  // jump to the other side.
  _startPos = resting ? end : (toA ? glm::vec2(_destinationB) : glm::vec2(_initialA));
  _aDest = toA;
  _bDest = !toA;
  StartFramePass();
}

void ABAnchoredMover::Force(bool toA) {
  engine::UIRect* rect = _objToMove.Get();
  if (rect == nullptr) return;
  rect->anchoredPosition = toA ? glm::vec2(_initialA) : glm::vec2(_destinationB);
  Arrive(toA);
}

void ABAnchoredMover::Stop() {
  _isRunning = false;
  _aDest = false;
  _bDest = false;
  StopFramePass();
}

void ABAnchoredMover::OnSystemUpdate(float deltaTime) {
  // The update that uses up the delay also moves: a delay of 0.05 with steps of 0.02 starts moving
  // in the third update.
  _delay -= deltaTime;
  if (_delay > 0.0f) return;
  engine::UIRect* rect = _objToMove.Get();
  if (rect == nullptr) throw std::runtime_error(std::string(kName) + ":: no rectangle to move on " + std::string(GetName()));
  const bool towards = TweenExt::IsTowardsType(_tweenType);
  const float progress = LegProgress(_instantLeg, towards, deltaTime, _movementSpeed, _startTime);
  // MoveTowards steps on from the current place, while a timed type needs the fixed start because
  // its progress covers the whole leg.
  const glm::vec2 start = towards ? rect->anchoredPosition : _startPos;
  const glm::vec2 position = TweenExt::DoOperation(_tweenType, start, _destination, progress);
  rect->anchoredPosition = position;
  const glm::vec2 left = position - _destination;
  const float sqrLeft = glm::dot(left, left);
  // The tolerance is a squared distance, so 4 accepts anything within 2 units. An exact hit
  // arrives whatever the tolerance is.
  if (!(sqrLeft == 0.0f || sqrLeft <= _sqrTolerance)) return;
  rect->anchoredPosition = _destination;
  // Stop is not used here because it would clear _aDest before Arrive reads it.
  _isRunning = false;
  StopFramePass();
  Arrive(_aDest);
}

void ABAnchoredMover::Arrive(bool a) {
  _currentState = a ? ABState::AState : ABState::BState;
  (a ? AReached : BReached).OnNext();
}

}  // namespace Tweening
