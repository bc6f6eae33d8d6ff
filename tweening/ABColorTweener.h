#pragma once
// Tints the UI image `_graphicToTween` between the colours `_aColor` and
// `_bColor`, easing from the current colour each frame (MoveTowards per
// channel at a speed, or Lerp over a duration on the runtime clock); no
// delays. It arrives when every channel matches the end (squared RGBA
// distance below 1e-10): out of the frame pass first, so that a subscriber
// may start it again, then CurrentState and AReached / BReached.
// ForceA / ForceB: Stop, the end colour and its event; CurrentState stays.
// IsRunning is not kept.

#include <glm/vec4.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/UIImage.h"
#include "tweening/ABTweener.h"
#include "tweening/TweenType.h"

namespace Tweening {

class ABColorTweener : public ABTweener {
  ENGINE_COMPONENT(ABColorTweener)
 public:
  ABColorTweener() = default;
  ABColorTweener(const ABColorTweener& other) = default;

  glm::vec4 _aColor{1.0f};                        // RGBA in state A
  glm::vec4 _bColor{1.0f};                        // RGBA in state B
  engine::Handle<engine::UIImage> _graphicToTween;  // the tinted image
  TweenType _tweenType = TweenType::MoveTowards;  // MoveTowards or Lerp
  float _durationSpeed = 1.0f;  // seconds for Lerp, channel units per second for MoveTowards


  void OnSystemUpdate(float deltaTime) override;

 private:
  void Play(bool toA) override;
  void Force(bool toA) override;

  engine::FreshOnCopy<ABState, ABState::AState> _nextState;  // the end being approached
  engine::FreshOnCopy<glm::vec4, 1> _destColor;
  engine::FreshOnCopy<double> _startTime;                    // runtime clock when the transition started
  engine::FreshOnCopy<bool> _instantLeg;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    ABTweener::VisitFields(v);
    v("_aColor", _aColor);
    v("_bColor", _bColor);
    v("_graphicToTween", _graphicToTween);
    v("_tweenType", _tweenType);
    v("_durationSpeed", _durationSpeed);
    v("_nextState", _nextState);
    v("_destColor", _destColor);
    v("_startTime", _startTime);
    v("_instantLeg", _instantLeg);
  }
};

}  // namespace Tweening
