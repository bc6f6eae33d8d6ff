#pragma once
// Fades the alpha of every sprite renderer in `_sprites` (their other
// channels kept) along a position that runs from 0 (A) to 1 (B): with
// CustomCurve the curve maps that position to the alpha; otherwise the
// position itself is the alpha. Timed on the scaler's clocks (runtime or
// scheduler, by `_ignoreUpdateTimeScale`); no delay.
//
// DoA writes CurrentState = BState (the state being left) and plays from 1
// to 0; DoB the mirror. OnTween on every update; at the end Stop, then the
// arrival step (CurrentState and AReached / BReached). An idle tweener that
// last arrived at (or was forced to) the end asked for arrives on its first
// update instead of jumping to the other end; the shown alpha is not asked,
// since a curve may show the same alpha at both ends. ForceA / ForceB: Stop
// and that end's alpha at once, CurrentState that end, no events. IsRunning
// is not kept.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/curve/Curve.h"
#include "engine/render/SpriteRenderer.h"
#include "tweening/ABTweener.h"
#include "tweening/TweenType.h"

namespace Tweening {

class ABAlphaSpriteTweener : public ABTweener {
  ENGINE_COMPONENT(ABAlphaSpriteTweener)
 public:
  ABAlphaSpriteTweener() = default;
  ABAlphaSpriteTweener(const ABAlphaSpriteTweener& other) = default;

  TweenType _tweenType = TweenType::CustomCurve;  // CustomCurve, MoveTowards or Lerp
  engine::Curve _customCurve = engine::Curve::Constant(1.0f);  // position 0 (A) ... 1 (B) to alpha
  bool _ignoreUpdateTimeScale = true;  // true: runtime clock; false: the scheduler's
  float _durationToA = 0.0f;
  float _durationToB = 0.0f;
  std::vector<engine::Handle<engine::SpriteRenderer>> _sprites;  // faded together

  float DurationToB() const { return _durationToB; }
  void SetDurationToB(float value) { _durationToB = value; }

  void OnSystemUpdate(float deltaTime) override;

 private:
  void Prepare(bool toA);
  void Play(bool toA) override;
  void Force(bool toA) override;
  // The alpha at progress `p` of the prepared transition.
  float AlphaAt(float p) const;
  // The alpha at the end of the prepared transition, whatever the type (no
  // type can fail here: it is outside the update).
  float EndAlpha() const;
  // Sets every sprite's alpha; in an update, so a missing sprite throws.
  void Apply(float alpha);

  engine::FreshOnCopy<float> _from;      // position at the start
  engine::FreshOnCopy<float> _to;        // position at the end
  engine::FreshOnCopy<float> _duration;  // of the current transition
  engine::FreshOnCopy<double> _startTime;
  engine::FreshOnCopy<bool> _instantLeg;
  engine::FreshOnCopy<bool> _atRest;     // idle at _currentState since an arrival or a force

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    ABTweener::VisitFields(v);
    v("_tweenType", _tweenType);
    v("_customCurve", _customCurve);
    v("_ignoreUpdateTimeScale", _ignoreUpdateTimeScale);
    v("_durationToA", _durationToA);
    v("_durationToB", _durationToB);
    v("_sprites", _sprites);
    v("_from", _from);
    v("_to", _to);
    v("_duration", _duration);
    v("_startTime", _startTime);
    v("_instantLeg", _instantLeg);
    v("_atRest", _atRest);
  }
};

}  // namespace Tweening
