#pragma once
// Moves `_objToMove` in world space between the positions of two end
// objects, `_pointA` and `_pointB` (plus PointAOffset / PointBOffset), read
// when a transition starts. Each frame eases from where the object is now,
// for every type, so there is no jump; arrival is being within
// `_sqrTolerance` of the end, and writes the exact end.
//
// Raises OnStarted from DoA / DoB, OnTween on every update that does not
// arrive, and on arrival AReached / BReached then Complete; with `_loop` it
// then starts back at once. Keeps IsRunning. With `_autoRun`, enabling it
// snaps it to A and plays it to B.

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "tweening/ABTweener.h"
#include "tweening/TweenType.h"

namespace Tweening {

class ABMover : public ABTweener {
  ENGINE_COMPONENT(ABMover)
 public:
  ABMover() = default;
  ABMover(const ABMover& other) = default;

  bool _autoRun = false;                          // ForceA then DoB when enabled
  bool _loop = false;                             // start back at once on arrival
  engine::Handle<engine::SceneObject> _pointA;    // where A is
  engine::Handle<engine::SceneObject> _pointB;    // where B is
  TweenType _tweenType = TweenType::MoveTowards;  // MoveTowards, Lerp or InOutBack
  engine::Handle<engine::SceneObject> _objToMove;  // the moved object
  float _duration = 2.0f;       // seconds; for MoveTowards a speed in units per second
  float _delayBeforeA = 0.0f;
  float _delayBeforeB = 0.0f;
  bool _ignoreTimeScale = false;  // true: runtime delta; false: the scheduler's
  float _tolerance = 0.0f;        // authored companion of _sqrTolerance; nothing reads it
  float _sqrTolerance = 0.0f;     // squared distance that counts as arrived

  glm::vec3 PointAOffset{0.0f};  // added to A's position when a transition starts
  glm::vec3 PointBOffset{0.0f};

  engine::SceneObject* PointA() const { return _pointA.Get(); }
  engine::SceneObject* PointB() const { return _pointB.Get(); }
  void SetPointA(engine::SceneObject* point) { _pointA = point; }
  void SetPointB(engine::SceneObject* point) { _pointB = point; }

  // IsRunning false, no heading, out of the frame pass.
  void Stop() override;
  void OnSystemUpdate(float deltaTime) override;

 protected:
  void OnEnable() override;
  void OnDisable() override { StopFramePass(); }

 private:
  // Without the end object: logged, nothing starts.
  void Play(bool toA) override;
  // Only when the moved object and the end object both exist (else nothing
  // at all): the moved object at the end object's position (no offset), then
  // the arrival step.
  void Force(bool toA) override;
  void Arrive(bool a);

  engine::FreshOnCopy<glm::vec3> _destination;  // the end being approached, offset included
  engine::FreshOnCopy<bool> _aDest;             // heading to A
  engine::FreshOnCopy<bool> _bDest;             // heading to B
  engine::FreshOnCopy<float> _delay;            // seconds of delay left
  engine::FreshOnCopy<double> _startTime;       // runtime clock at which the leg moves
  engine::FreshOnCopy<bool> _instantLeg;        // completes on its first update after the delay

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    ABTweener::VisitFields(v);
    v("_autoRun", _autoRun);
    v("_loop", _loop);
    v("_pointA", _pointA);
    v("_pointB", _pointB);
    v("_tweenType", _tweenType);
    v("_objToMove", _objToMove);
    v("_duration", _duration);
    v("_delayBeforeA", _delayBeforeA);
    v("_delayBeforeB", _delayBeforeB);
    v("_ignoreTimeScale", _ignoreTimeScale);
    v("_tolerance", _tolerance);
    v("_sqrTolerance", _sqrTolerance);
    v("PointAOffset", PointAOffset);
    v("PointBOffset", PointBOffset);
    v("_destination", _destination);
    v("_aDest", _aDest);
    v("_bDest", _bDest);
    v("_delay", _delay);
    v("_startTime", _startTime);
    v("_instantLeg", _instantLeg);
  }
};

}  // namespace Tweening
