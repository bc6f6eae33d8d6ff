#pragma once
// Moves the anchored position of the UI rectangle `_objToMove` between the
// x and y of `_initialA` and `_destinationB`. A timed transition starts from
// the opposite end (an idle mover already resting at the end asked for
// arrives at once instead); MoveTowards starts from where the rectangle is.
// Arrival is being within `_sqrTolerance` of the end (the exact end is
// written), then IsRunning false, CurrentState and AReached / BReached.
// Runtime clock, scheduler delta.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/UIRect.h"
#include "tweening/ABTweener.h"
#include "tweening/TweenType.h"

namespace Tweening {

class ABAnchoredMover : public ABTweener {
  ENGINE_COMPONENT(ABAnchoredMover)
 public:
  ABAnchoredMover() = default;
  ABAnchoredMover(const ABAnchoredMover& other) = default;

  glm::vec3 _initialA{0.0f};                      // A (x and y are used)
  glm::vec3 _destinationB{0.0f};                  // B (x and y are used)
  TweenType _tweenType = TweenType::MoveTowards;  // MoveTowards, Lerp or InOutBack
  engine::Handle<engine::UIRect> _objToMove;      // the moved rectangle
  float _movementSpeed = 2.0f;  // seconds; for MoveTowards pixels per second
  float _tolerance = 0.0f;      // authored companion of _sqrTolerance; nothing reads it
  float _sqrTolerance = 0.0f;   // squared distance that counts as arrived
  float _delayBeforeA = 0.0f;
  float _delayBeforeB = 0.0f;

  const glm::vec3& InitialA() const { return _initialA; }
  const glm::vec3& DestinationB() const { return _destinationB; }
  void SetInitialA(const glm::vec3& value) { _initialA = value; }
  void SetDestinationB(const glm::vec3& value) { _destinationB = value; }

  // IsRunning false, no heading, out of the frame pass.
  void Stop() override;
  void OnSystemUpdate(float deltaTime) override;

 protected:
  // Only out of the frame pass: IsRunning and the heading stay as they were
  // (only the size tweener clears IsRunning when disabled).
  void OnDisable() override { StopFramePass(); }

 private:
  void Play(bool toA) override;
  // When the rectangle still exists: the end at once, then the arrival step.
  void Force(bool toA) override;
  void Arrive(bool a);

  engine::FreshOnCopy<double> _startTime;       // runtime clock at which the transition moves
  engine::FreshOnCopy<glm::vec2> _startPos;     // the opposite end, for timed types
  engine::FreshOnCopy<glm::vec2> _destination;  // the end being approached
  engine::FreshOnCopy<bool> _aDest;
  engine::FreshOnCopy<bool> _bDest;
  engine::FreshOnCopy<float> _delay;            // seconds of delay left
  engine::FreshOnCopy<bool> _instantLeg;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    ABTweener::VisitFields(v);
    v("_initialA", _initialA);
    v("_destinationB", _destinationB);
    v("_tweenType", _tweenType);
    v("_objToMove", _objToMove);
    v("_movementSpeed", _movementSpeed);
    v("_tolerance", _tolerance);
    v("_sqrTolerance", _sqrTolerance);
    v("_delayBeforeA", _delayBeforeA);
    v("_delayBeforeB", _delayBeforeB);
    v("_startTime", _startTime);
    v("_startPos", _startPos);
    v("_destination", _destination);
    v("_aDest", _aDest);
    v("_bDest", _bDest);
    v("_delay", _delay);
    v("_instantLeg", _instantLeg);
  }
};

}  // namespace Tweening
