#pragma once
// Moves the two corner offsets of the UI rectangle `_objToTween` in a
// straight line over `_tweenDuration` seconds (runtime clock), from where
// they are when DoA / DoB is called to that end: the lower corner to
// `_?LeftTop`, the upper corner to minus `_?RightBottom`. At the end: Stop
// first (so a subscriber may start it again), then AReached / BReached.
// ForceA / ForceB: both offsets at once and Stop; no events. Never changes
// CurrentState; IsRunning is not kept.

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/UIRect.h"
#include "tweening/ABTweener.h"

namespace Tweening {

class ABOffsetTweener : public ABTweener {
  ENGINE_COMPONENT(ABOffsetTweener)
 public:
  ABOffsetTweener() = default;
  ABOffsetTweener(const ABOffsetTweener& other) = default;

  engine::Handle<engine::UIRect> _objToTween;  // whose corners move
  float _tweenDuration = 1.0f;                 // seconds
  glm::vec2 _ALeftTop{0.0f};
  glm::vec2 _ARightBottom{0.0f};
  glm::vec2 _BLeftTop{0.0f};
  glm::vec2 _BRightBottom{0.0f};


  void OnSystemUpdate(float deltaTime) override;

 private:
  // The targets of one end and the current offsets as the start; false
  // (logged) without a rectangle.
  bool SetDest(const glm::vec2& leftTop, const glm::vec2& rightBottom, const char* operation);
  void Play(bool toA) override;
  void Force(bool toA) override;

  engine::FreshOnCopy<double> _tweenStartTime;
  engine::FreshOnCopy<glm::vec2> _startOffsetMin;
  engine::FreshOnCopy<glm::vec2> _startOffsetMax;
  engine::FreshOnCopy<glm::vec2> _offsetMinDest;
  engine::FreshOnCopy<glm::vec2> _offsetMaxDest;
  engine::FreshOnCopy<ABState, ABState::AState> _nextState;
  engine::FreshOnCopy<bool> _instantLeg;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    ABTweener::VisitFields(v);
    v("_objToTween", _objToTween);
    v("_tweenDuration", _tweenDuration);
    v("_ALeftTop", _ALeftTop);
    v("_ARightBottom", _ARightBottom);
    v("_BLeftTop", _BLeftTop);
    v("_BRightBottom", _BRightBottom);
    v("_tweenStartTime", _tweenStartTime);
    v("_startOffsetMin", _startOffsetMin);
    v("_startOffsetMax", _startOffsetMax);
    v("_offsetMinDest", _offsetMinDest);
    v("_offsetMaxDest", _offsetMaxDest);
    v("_nextState", _nextState);
    v("_instantLeg", _instantLeg);
  }
};

}  // namespace Tweening
