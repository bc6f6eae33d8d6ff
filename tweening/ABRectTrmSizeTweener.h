#pragma once
// Drives the width and height of the UI rectangle `_objToResize` (keeping
// its anchors) between `_sizeA` and `_sizeB`. Works like ABScaler with these
// differences: no curve and no infinite loop; progress always runs on the
// runtime clock (the delta, for delays and MoveTowards, follows
// `_ignoreUpdateTimeScale`); arrival, and each loop turn, is being within
// `_sqrTolerance` of the end for every type, and writes the exact end.
// Keeps IsRunning (cleared on arrival, at the loop's end, in Stop and when
// disabled). Writing SizeA / SizeB does not retarget a running transition.

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/UIRect.h"
#include "tweening/ABTweener.h"
#include "tweening/TweenType.h"

namespace Tweening {

class ABRectTrmSizeTweener : public ABTweener {
  ENGINE_COMPONENT(ABRectTrmSizeTweener)
 public:
  ABRectTrmSizeTweener() = default;
  ABRectTrmSizeTweener(const ABRectTrmSizeTweener& other) = default;

  glm::vec2 _sizeA{0.0f};                         // width and height in state A
  glm::vec2 _sizeB{0.0f};                         // and in state B
  TweenType _tweenType = TweenType::MoveTowards;  // MoveTowards, Lerp or InOutBack
  engine::Handle<engine::UIRect> _objToResize;    // the resized rectangle
  bool _loop = false;                             // ping-pong between A and B
  std::int32_t _loopCount = 0;                    // loop turns before stopping
  float _durationToA = 0.0f;  // seconds to A; for MoveTowards a speed in pixels per second
  float _durationToB = 0.0f;
  float _tolerance = 0.0f;     // authored companion of _sqrTolerance; nothing reads it
  float _sqrTolerance = 0.1f;  // squared distance that counts as arrived
  float _delayBeforeA = 0.0f;
  float _delayBeforeB = 0.0f;
  bool _ignoreUpdateTimeScale = true;  // true: runtime delta; false: the scheduler's

  std::int32_t LoopCount() const { return _loopCountLeft; }
  void SetLoopCount(std::int32_t value) { _loopCountLeft = value; }
  bool Looping() const { return _loop; }
  const glm::vec2& SizeA() const { return _sizeA; }
  const glm::vec2& SizeB() const { return _sizeB; }
  void SetSizeA(const glm::vec2& value) { _sizeA = value; }
  void SetSizeB(const glm::vec2& value) { _sizeB = value; }

  void Stop() override;
  void OnSystemUpdate(float deltaTime) override;

 private:
  void Play(bool toA) override;
  // The size at once, then state and AReached / BReached.
  void Force(bool toA) override;
  // Prepares a leg; `warn`: report an unusable duration or delay (when played).
  void SetDest(bool toA, bool warn);
  void Turn(bool reachedA);
  void OnReached(bool a);
  engine::UIRect* Target(const char* operation) const;

  engine::FreshOnCopy<std::int32_t> _loopCountLeft;
  engine::FreshOnCopy<double> _startTime;     // runtime clock at which the leg moves
  engine::FreshOnCopy<glm::vec2> _destSize;   // size being approached
  engine::FreshOnCopy<glm::vec2> _startSize;  // start of a timed leg
  engine::FreshOnCopy<bool> _aSize;           // heading to A
  engine::FreshOnCopy<bool> _bSize;           // heading to B
  engine::FreshOnCopy<float> _delayTimer;
  engine::FreshOnCopy<float> _duration;       // of the current leg
  engine::FreshOnCopy<bool> _instantLeg;      // completes on its first update after the delay

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    ABTweener::VisitFields(v);
    v("_sizeA", _sizeA);
    v("_sizeB", _sizeB);
    v("_tweenType", _tweenType);
    v("_objToResize", _objToResize);
    v("_loop", _loop);
    v("_loopCount", _loopCount);
    v("_durationToA", _durationToA);
    v("_durationToB", _durationToB);
    v("_tolerance", _tolerance);
    v("_sqrTolerance", _sqrTolerance);
    v("_delayBeforeA", _delayBeforeA);
    v("_delayBeforeB", _delayBeforeB);
    v("_ignoreUpdateTimeScale", _ignoreUpdateTimeScale);
    v("_loopCountLeft", _loopCountLeft);
    v("_startTime", _startTime);
    v("_destSize", _destSize);
    v("_startSize", _startSize);
    v("_aSize", _aSize);
    v("_bSize", _bSize);
    v("_delayTimer", _delayTimer);
    v("_duration", _duration);
    v("_instantLeg", _instantLeg);
  }
};

}  // namespace Tweening
