#pragma once
// Swings `_target` about the world forward (z) axis: the rotation is
// `_curve`(v) x `_maxAngle` degrees, where v runs between 0 (A) and 1 (B)
// over `_duration` seconds on the runtime clock, after the end's delay
// (during which v holds its start). DoA writes CurrentState = BState (the
// state being left) and runs v from 1 to 0, DoB the mirror; an idle rotator
// that last arrived at (or was forced to) the end asked for arrives on its
// first update instead of jumping to the other end (the shown angle is not
// asked: a swing out and back shows the same angle at both ends). At the end: out of the frame
// pass, CurrentState, AReached / BReached, then Complete. ForceA / ForceB:
// CurrentState and the rotation at once; no events, the frame registration
// is left as it is. IsRunning is not kept.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/curve/Curve.h"
#include "tweening/ABTweener.h"
#include "tweening/TweenType.h"

namespace Tweening {

class ABCurveRotatorZ : public ABTweener {
  ENGINE_COMPONENT(ABCurveRotatorZ)
 public:
  ABCurveRotatorZ() = default;
  ABCurveRotatorZ(const ABCurveRotatorZ& other) = default;

  engine::Handle<engine::SceneObject> _target;  // the swung object
  // Ease-in-out from (0, 0) to (1, 1) with flat ends.
  engine::Curve _curve{engine::Keyframe{0.0f, 0.0f, 0.0f, 0.0f}, engine::Keyframe{1.0f, 1.0f, 0.0f, 0.0f}};
  float _maxAngle = 35.0f;                 // degrees at curve value 1
  TweenType _tweenType = TweenType::Lerp;  // Lerp or MoveTowards
  float _delayBeforeA = 0.0f;
  float _delayBeforeB = 0.0f;
  float _duration = 1.0f;  // seconds


  void OnSystemUpdate(float deltaTime) override;

 private:
  void Play(bool toA) override;
  void Force(bool toA) override;
  glm::quat RotationAt(float v) const;

  engine::FreshOnCopy<double> _startTime;
  engine::FreshOnCopy<float> _startValue;
  engine::FreshOnCopy<float> _destValue;
  engine::FreshOnCopy<bool> _instantLeg;
  engine::FreshOnCopy<bool> _atRest;  // idle at _currentState since an arrival or a force

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    ABTweener::VisitFields(v);
    v("_target", _target);
    v("_curve", _curve);
    v("_maxAngle", _maxAngle);
    v("_tweenType", _tweenType);
    v("_delayBeforeA", _delayBeforeA);
    v("_delayBeforeB", _delayBeforeB);
    v("_duration", _duration);
    v("_startTime", _startTime);
    v("_startValue", _startValue);
    v("_destValue", _destValue);
    v("_instantLeg", _instantLeg);
    v("_atRest", _atRest);
  }
};

}  // namespace Tweening
