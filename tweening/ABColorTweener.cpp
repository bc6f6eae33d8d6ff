/*
 * Moves an image's colour step by step to a chosen end. Play copies the end colour and start time
 * and enters the frame pass without touching the image; OnSystemUpdate eases from whatever colour
 * the image has at that moment. Force writes the end directly.
 */
#include "tweening/ABColorTweener.h"

#include <limits>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "engine/log/Log.h"
#include "tweening/TweenClock.h"
#include "tweening/TweenExt.h"

namespace Tweening {
namespace {
constexpr const char* kName = "ABColorTweener";
// Being squared, this stands for a distance of 1e-5: one channel off by 0.001 gives 1e-6 and goes
// on, off by 0.000005 gives 2.5e-11 and arrives.
constexpr float kSameColour = 1e-10f;  // squared RGBA distance
}  // namespace

void ABColorTweener::Play(bool toA) {
  const LegTiming timing = TimeLeg(_durationSpeed, 0.0f, TweenExt::IsTowardsType(_tweenType), kName, "_durationSpeed", "");
  _instantLeg = timing.instant;
  _startTime = timing.startTime;
  _nextState = toA ? ABState::AState : ABState::BState;
  _destColor = toA ? _aColor : _bColor;
  StartFramePass();
}

void ABColorTweener::OnSystemUpdate(float deltaTime) {
  engine::UIImage* image = _graphicToTween.Get();
  if (image == nullptr) throw std::runtime_error(std::string(kName) + ":: no image to tint on " + std::string(GetName()));
  const bool towards = TweenExt::IsTowardsType(_tweenType);
  const float progress = LegProgress(_instantLeg, towards, deltaTime, _durationSpeed, _startTime);
  const glm::vec4 colour = TweenExt::DoOperation(_tweenType, image->color, _destColor, progress);
  image->color = colour;
  const glm::vec4 left = colour - _destColor;
  if (!(glm::dot(left, left) < kSameColour)) return;
  image->color = _destColor;
  StopFramePass();
  _currentState = _nextState.Value();
  (_nextState == ABState::AState ? AReached : BReached).OnNext();
}

// Stop comes before the image check, so a running transition ends even when the image is missing;
// the event is then not raised.
void ABColorTweener::Force(bool toA) {
  Stop();
  engine::UIImage* image = _graphicToTween.Get();
  if (image == nullptr) {
    engine::Log::Error(std::string(kName) + (toA ? ":: ForceA" : ":: ForceB") + " without an image to tint", this);
    return;
  }
  image->color = toA ? _aColor : _bColor;
  (toA ? AReached : BReached).OnNext();
}

}  // namespace Tweening
