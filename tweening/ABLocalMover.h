#pragma once
// Moves `_objToMove` in local space between the local positions of
// `_pointA` and `_pointB`, read when a transition starts, at a duration (or
// MoveTowards speed) drawn from `_minMaxSpeed` for each transition. A timed
// transition starts from the other point (an idle mover already resting at
// the end asked for starts there instead and arrives at once); MoveTowards
// starts from where the object is. There is no delay timer: progress is
// clamped to [0, 1], so during the delay the object holds the start point;
// MoveTowards ignores the delay.
//
// Preparing a transition sets CurrentState to its end at once. DoA does
// nothing when the last transition reached A and nothing runs (DoB alike);
// otherwise it raises OnStarted. OnTween on every update that does not
// arrive; arrival (within `_sqrTolerance`, the exact end written) raises
// AReached / BReached then Complete; with `_loop` the mover heads back at
// once and keeps running. Keeps IsRunning. With `_runSeparately`, enabling
// it plays it to B.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "tweening/ABTweener.h"
#include "tweening/TweenType.h"

namespace Tweening {

class ABLocalMover : public ABTweener {
  ENGINE_COMPONENT(ABLocalMover)
 public:
  ABLocalMover() = default;
  ABLocalMover(const ABLocalMover& other) = default;

  engine::Handle<engine::SceneObject> _pointA;     // local position of A
  engine::Handle<engine::SceneObject> _pointB;     // local position of B
  TweenType _tweenType = TweenType::MoveTowards;   // MoveTowards, Lerp or InOutBack
  engine::Handle<engine::SceneObject> _objToMove;  // the moved object
  glm::vec2 _minMaxSpeed{2.0f, 2.0f};  // seconds (timed) or units per second (MoveTowards), drawn per transition
  float _delayBeforeA = 0.0f;
  float _delayBeforeB = 0.0f;
  float _tolerance = 0.0f;     // authored companion of _sqrTolerance; nothing reads it
  float _sqrTolerance = 0.0f;  // squared distance that counts as arrived
  bool _loop = false;          // head back at once on arrival
  bool _runSeparately = false; // DoB when enabled

  // IsRunning false, no heading, out of the frame pass.
  void Stop() override;
  void OnSystemUpdate(float deltaTime) override;

 protected:
  void OnEnable() override;
  void OnDisable() override { StopFramePass(); }

 private:
  // False (logged) when a point or the moved object is missing.
  bool Prepare(bool toA);
  void Play(bool toA) override;
  // Prepares that end, puts the object at its point, then the arrival step.
  void Force(bool toA) override;
  void Arrive(bool a);

  engine::FreshOnCopy<double> _startTime;       // runtime clock at which the transition moves
  engine::FreshOnCopy<glm::vec3> _startPos;     // the other point, for timed types
  engine::FreshOnCopy<glm::vec3> _destination;  // the point being approached
  bool _aDest = false;                          // heading to (or last reached) A
  bool _bDest = false;                          // heading to (or last reached) B
  engine::FreshOnCopy<float> _movementSpeed;    // drawn from _minMaxSpeed
  engine::FreshOnCopy<bool> _instantLeg;        // completes on its first update after the delay

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    ABTweener::VisitFields(v);
    v("_pointA", _pointA);
    v("_pointB", _pointB);
    v("_tweenType", _tweenType);
    v("_objToMove", _objToMove);
    v("_minMaxSpeed", _minMaxSpeed);
    v("_delayBeforeA", _delayBeforeA);
    v("_delayBeforeB", _delayBeforeB);
    v("_tolerance", _tolerance);
    v("_sqrTolerance", _sqrTolerance);
    v("_loop", _loop);
    v("_runSeparately", _runSeparately);
    v("_startTime", _startTime);
    v("_startPos", _startPos);
    v("_destination", _destination);
    v("_aDest", _aDest);
    v("_bDest", _bDest);
    v("_movementSpeed", _movementSpeed);
    v("_instantLeg", _instantLeg);
  }
};

}  // namespace Tweening
