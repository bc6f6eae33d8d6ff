#pragma once
// Fades the UI group `_cg` between the alphas `_aState` and `_bState`, and
// on the way switches the group's object `_cgGO` on or off, the group's
// interactivity and whether it blocks input, as each side's flags say.
//
// - DoA (DoB mirrors it): the A side's activation and interactivity flags,
//   blocks-input = `_blockStateA`, then the alpha jumps to B's, the delay
//   counts down, and each update eases the current alpha towards A's
//   (MoveTowards at a speed, or Lerp over a duration, on the runtime
//   clock). An idle fader whose alpha already rests at A's does not jump and
//   arrives on its first update after the delay.
// - Arrival (within `_tolerance`, the exact alpha written): out of the frame
//   pass, the side's flags, CurrentState and AReached / BReached.
// - ForceA / ForceB: Stop, the end alpha and that end's flags at once; no
//   event, CurrentState unchanged.
// - IsRunning is not kept.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIGroup.h"
#include "tweening/ABTweener.h"
#include "tweening/TweenType.h"

namespace Tweening {

class ABCanvasFader : public ABTweener {
  ENGINE_COMPONENT(ABCanvasFader)
 public:
  ABCanvasFader() = default;
  ABCanvasFader(const ABCanvasFader& other) = default;

  // A side.
  float _aState = 0.0f;  // alpha in state A
  bool _enableGOOnA = false;
  bool _disableGOOnA = false;
  bool _enableInteractivityOnA = false;
  bool _disableInteractivityOnA = false;
  bool _blockStateA = false;  // blocks input while heading to A
  float _delayBeforeA = 0.0f;
  // B side.
  float _bState = 1.0f;
  bool _enableGOOnB = false;
  bool _disableGOOnB = false;
  bool _enableInteractivityOnB = false;
  bool _disableInteractivityOnB = false;
  bool _blockStateB = true;
  float _delayBeforeB = 0.0f;

  TweenType _tweenType = TweenType::MoveTowards;  // MoveTowards or Lerp
  float _durationSpeedToA = 1.0f;  // seconds for Lerp, alpha per second for MoveTowards
  float _durationSpeedToB = 1.0f;
  float _tolerance = 0.0f;         // alpha difference that counts as arrived
  bool _ignoreUpdateTimeScale = true;  // true: runtime delta; false: the scheduler's
  engine::Handle<engine::SceneObject> _cgGO;  // the object that carries the group
  engine::Handle<engine::UIGroup> _cg;        // the faded group

  float DelayBeforeA() const { return _delayBeforeA; }
  float DelayBeforeB() const { return _delayBeforeB; }
  float DurationSpeedToA() const { return _durationSpeedToA; }
  float DurationSpeedToB() const { return _durationSpeedToB; }
  void SetDurationSpeedToA(float value) { _durationSpeedToA = value; }
  void SetDurationSpeedToB(float value) { _durationSpeedToB = value; }

  // Without a group: logged, nothing starts.
  void OnSystemUpdate(float deltaTime) override;

 private:
  void Play(bool toA) override;
  void Force(bool toA) override;
  // The arrival flags of one side, in the documented order.
  void ApplyEndFlags(bool a);
  void SetInteractable(bool value);
  void SetObjectActive(bool value);

  engine::FreshOnCopy<double> _startTime;                    // runtime clock at which the fade moves
  engine::FreshOnCopy<float> _destAlpha;                     // the alpha being approached
  engine::FreshOnCopy<float> _durationSpeed;                 // of the current fade
  engine::FreshOnCopy<ABState, ABState::AState> _nextState;  // the end being approached
  engine::FreshOnCopy<float> _delay;                         // seconds of delay left
  engine::FreshOnCopy<bool> _instantLeg;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    ABTweener::VisitFields(v);
    v("_aState", _aState);
    v("_enableGOOnA", _enableGOOnA);
    v("_disableGOOnA", _disableGOOnA);
    v("_enableInteractivityOnA", _enableInteractivityOnA);
    v("_disableInteractivityOnA", _disableInteractivityOnA);
    v("_blockStateA", _blockStateA);
    v("_delayBeforeA", _delayBeforeA);
    v("_bState", _bState);
    v("_enableGOOnB", _enableGOOnB);
    v("_disableGOOnB", _disableGOOnB);
    v("_enableInteractivityOnB", _enableInteractivityOnB);
    v("_disableInteractivityOnB", _disableInteractivityOnB);
    v("_blockStateB", _blockStateB);
    v("_delayBeforeB", _delayBeforeB);
    v("_tweenType", _tweenType);
    v("_durationSpeedToA", _durationSpeedToA);
    v("_durationSpeedToB", _durationSpeedToB);
    v("_tolerance", _tolerance);
    v("_ignoreUpdateTimeScale", _ignoreUpdateTimeScale);
    v("_cgGO", _cgGO);
    v("_cg", _cg);
    v("_startTime", _startTime);
    v("_destAlpha", _destAlpha);
    v("_durationSpeed", _durationSpeed);
    v("_nextState", _nextState);
    v("_delay", _delay);
    v("_instantLeg", _instantLeg);
  }
};

}  // namespace Tweening
