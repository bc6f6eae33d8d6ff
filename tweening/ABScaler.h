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

namespace Tweening {

class ABScaler : public ABTweener {
  ENGINE_COMPONENT(ABScaler)
 public:
  ABScaler() = default;
  ABScaler(const ABScaler& other) = default;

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

  ABState CurrentState() const override { return _currentState; }
  void SetCurrentState(ABState state) override { _currentState = state; }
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

  void DoA() override;
  void DoB() override;
  void ForceA() override;
  void ForceB() override;
  void Stop() override;
  void OnSystemUpdate(float deltaTime) override;

  // One MoveTowards step of the scale towards `to` by at most `delta`,
  // written and returned. Without a target: logged, and `to` is returned.
  glm::vec3 MoveTowardsDirectly(const glm::vec3& to, float delta);

 protected:
  void OnDisable() override { Stop(); }

 private:
  void SetDestA();
  void SetDestB();
  // DoA / DoB's common part; `toA` picks the end.
  void Play(bool toA);
  glm::vec3 PerformScaling(engine::SceneObject& target, float progress);
  bool TestBSwitch(float progress, const glm::vec3& scale);
  bool TestASwitch(float progress, const glm::vec3& scale);
  // A loop turn reached its end: the event, the new leg, the count.
  void Turn(bool reachedA);
  bool Reached(float progress, const glm::vec3& scale, const glm::vec3& end) const;
  void OnReachedA();
  void OnReachedB();
  // The target, or nullptr after logging what is missing.
  engine::SceneObject* Target(const char* operation) const;

  // Run time.
  ABState _currentState = ABState::AState;
  std::int32_t _loopCountLeft = 0;
  double _startTime = 0.0;      // clock at which the current leg starts (after its delay)
  glm::vec3 _destScale{0.0f};   // scale being approached
  glm::vec3 _startScale{0.0f};  // start of a timed leg
  bool _aScale = false;         // heading to A
  bool _bScale = false;         // heading to B
  float _delayTimer = 0.0f;     // seconds of delay left
  float _scaleDuration = 0.0f;  // duration (or speed) of the current leg
  bool _instantLeg = false;     // the current leg completes on its first update
};

}  // namespace Tweening
