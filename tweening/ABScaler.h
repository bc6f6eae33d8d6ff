#pragma once
// Drives the local scale of `_objToScale` between `_scaleA` and `_scaleB`.
//
// - DoA / DoB: a timed transition (Lerp, InOutBack) starts from the opposite
//   end, so one issued half-way through the other transition jumps to that
//   end first; but an idle scaler asked for the end it already rests at
//   completes on its first update, without the jump. MoveTowards starts from
//   the current scale; CustomCurve takes the scale itself from the curve.
// - Arrival (no loop): leaves the frame pass, IsRunning false, CurrentState
//   and AReached / BReached. MoveTowards arrival within `_sqrTolerance`
//   writes the exact end first.
// - Looping: each arrival raises the arrival event and turns towards the
//   other end without touching CurrentState; with `_loopCount` N (and no
//   infinite loop) N + 1 legs are played, and after the last turn the scaler
//   is idle (IsRunning false).
// - ForceA / ForceB: the scale at once, CurrentState and the arrival event;
//   a running transition goes on from there next frame.
// - Never raises OnStarted, OnTween or Complete.

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/curve/Curve.h"
#include "tweening/ABTweener.h"
#include "tweening/TweenType.h"
#include "tweening/TweenerDriver.h"

namespace Tweening {

class ABScaler : public ABTweener {
  ENGINE_COMPONENT(ABScaler)
 public:
  ABScaler() : ABTweener(Lane::Scaler) {}
  ABScaler(const ABScaler& other) = default;
  ~ABScaler() override;

  // Authored.
  glm::vec3 _scaleA{0.0f};                                            // local scale in state A
  glm::vec3 _scaleB{0.0f};                                            // local scale in state B
  TweenType _tweenType = TweenType::MoveTowards;                      // easing of the transitions
  engine::Curve _customCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);  // the scale itself, for CustomCurve
  engine::Handle<engine::SceneObject> _objToScale;                    // whose local scale is driven
  bool _loop = false;                                                 // ping-pong between A and B
  bool _infiniteLoop = false;                                         // loop without counting
  std::int32_t _loopCount = 0;                                        // loop turns before stopping
  float _durationToA = 0.0f;  // seconds to A; for MoveTowards a speed in scale units per second
  float _durationToB = 0.0f;  // the same towards B
  float _tolerance = 0.0f;      // authored companion of _sqrTolerance; nothing reads it
  float _sqrTolerance = 0.1f;   // squared distance that counts as arrived (MoveTowards)
  float _delayBeforeA = 0.0f;   // seconds before a transition to A moves
  float _delayBeforeB = 0.0f;   // the same before B
  bool _ignoreUpdateTimeScale = true;  // true: runtime clock and delta; false: the scheduler's

  // Remaining loop turns.
  std::int32_t LoopCount() const { return _loopCountLeft; }
  void SetLoopCount(std::int32_t value) { _loopCountLeft = value; }
  bool Looping() const { return _loop; }
  const glm::vec3& ScaleA() const { return _scaleA; }
  const glm::vec3& ScaleB() const { return _scaleB; }
  // While heading to that end the running transition bends towards the new
  // value from the current scale, keeping its time.
  void SetScaleA(const glm::vec3& value);
  void SetScaleB(const glm::vec3& value);

  void Stop() override;
  void OnSystemUpdate(float deltaTime) override;

  // One MoveTowards step of the scale towards `to` by at most `delta`,
  // written and returned. Without a target: logged, and `to` is returned.
  glm::vec3 MoveTowardsDirectly(const glm::vec3& to, float delta);

 private:
  friend class TweenerDriver;

  // Prepares a leg towards A (`toA`) or B: the opposite end as its start,
  // that end's duration and delay (SetDestA / SetDestB).
  void StartLeg(bool toA);
  // DoA / DoB's common part.
  void Play(bool toA) override;
  void Force(bool toA) override;
  // The update once the delay has run out (`timer` <= 0 is what is left of
  // it), for everything the driver does not ease inline: a lost target, a
  // curve, an instant leg, a loop, an unknown type.
  void Continue(float delta, float timer);
  // Arrival without a loop: the exact end for MoveTowards, leave the pass,
  // then state and event.
  [[gnu::noinline]] void Arrive(engine::SceneObject& target);
  // The target the handle holds now, cached; throws when there is none.
  [[gnu::noinline]] engine::SceneObject* ResolveTarget();
  [[gnu::noinline]] glm::vec3 CurveScale(float progress) const;
  [[gnu::noinline]] bool TestBSwitch(float progress, const glm::vec3& scale);
  [[gnu::noinline]] bool TestASwitch(float progress, const glm::vec3& scale);
  // A loop turn reached its end: the event, the new leg, the count.
  void Turn(bool reachedA);
  // p >= 1 for the timed types; within the leg's tolerance of `end` for MoveTowards.
  bool Reached(float progress, const glm::vec3& scale, const glm::vec3& end) {
    if (_legType != TweenType::MoveTowards) return progress >= 1.0f;
    const glm::vec3 d = scale - end;
    const float sqr = d.x * d.x + d.y * d.y + d.z * d.z;
    return sqr == 0.0f || sqr <= CurrentLeg().sqrTolerance;
  }
  // The running leg: in the driver's lane once the scaler is walked, its
  // own copy before (and after) that. Filled when a leg starts (DoA, DoB, a
  // loop turn): a change to the authored type, target or loop flag takes
  // effect with the next leg. The time a leg has run is read off the delay
  // timer, which keeps counting down past 0, so no clock is read per frame.
  ScalerLeg& CurrentLeg() {
    if (ScalerLeg* leg = DrivenLeg()) return *leg;
    return _idleLeg;
  }
  void OnReachedA();
  void OnReachedB();
  // The target, or nullptr after logging what is missing.
  engine::SceneObject* Target(const char* operation) const;

  // Run time.
  engine::FreshOnCopy<std::int32_t> _loopCountLeft;
  engine::FreshOnCopy<bool> _aScale;                                    // heading to A
  engine::FreshOnCopy<bool> _bScale;                                    // heading to B
  engine::FreshOnCopy<engine::Handle<engine::SceneObject>> _legTarget;  // _objToScale as the leg started
  engine::FreshOnCopy<ScalerLeg> _idleLeg;                              // the leg while the driver does not hold it
  engine::FreshOnCopy<TweenType, TweenType::MoveTowards> _legType;      // _tweenType as the leg started (2: none known)
  engine::FreshOnCopy<bool> _legLoop;                                   // _loop as the leg started
  engine::FreshOnCopy<bool> _legInstant;                                // completes on its first update after the delay

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    ABTweener::VisitFields(v);
    v("_scaleA", _scaleA);
    v("_scaleB", _scaleB);
    v("_tweenType", _tweenType);
    v("_customCurve", _customCurve);
    v("_objToScale", _objToScale);
    v("_loop", _loop);
    v("_infiniteLoop", _infiniteLoop);
    v("_loopCount", _loopCount);
    v("_durationToA", _durationToA);
    v("_durationToB", _durationToB);
    v("_tolerance", _tolerance);
    v("_sqrTolerance", _sqrTolerance);
    v("_delayBeforeA", _delayBeforeA);
    v("_delayBeforeB", _delayBeforeB);
    v("_ignoreUpdateTimeScale", _ignoreUpdateTimeScale);
    v("_loopCountLeft", _loopCountLeft);
    v("_aScale", _aScale);
    v("_bScale", _bScale);
    v("_legTarget", _legTarget);
    v("_idleLeg", _idleLeg);
    v("_legType", _legType);
    v("_legLoop", _legLoop);
    v("_legInstant", _legInstant);
  }
};

}  // namespace Tweening
