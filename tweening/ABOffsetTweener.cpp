/*
 * Slides a UI rectangle's two corner offsets to one of two authored layouts. Play and Force both
 * go through SetDest first, because it checks the rectangle and stores the targets and starting
 * offsets. Play then leaves OnSystemUpdate to interpolate by elapsed runtime, while Force writes
 * the targets directly.
 */
#include "tweening/ABOffsetTweener.h"

#include <stdexcept>
#include <string>

#include "engine/log/Log.h"
#include "tweening/TweenClock.h"

namespace Tweening {
namespace {
constexpr const char* kName = "ABOffsetTweener";
}  // namespace

bool ABOffsetTweener::SetDest(const glm::vec2& leftTop, const glm::vec2& rightBottom, const char* operation) {
  const engine::UIRect* rect = _objToTween.Get();
  if (rect == nullptr) {
    engine::Log::Error(std::string(kName) + ":: " + operation + " without a rectangle", this);
    return false;
  }
  _offsetMinDest = leftTop;
  // The right and bottom values are insets, so an authored (8, 6) becomes an upper offset of (-8,
  // -6).
  _offsetMaxDest = -rightBottom;
  _startOffsetMin = rect->OffsetMin();
  _startOffsetMax = rect->OffsetMax();
  return true;
}

void ABOffsetTweener::Play(bool toA) {
  if (!SetDest(toA ? _ALeftTop : _BLeftTop, toA ? _ARightBottom : _BRightBottom, toA ? "DoA" : "DoB")) return;
  _instantLeg = !UsableDuration(_tweenDuration, false, kName, "_tweenDuration");
  _nextState = toA ? ABState::AState : ABState::BState;
  _tweenStartTime = TweenClock::Runtime();
  StartFramePass();
}

void ABOffsetTweener::OnSystemUpdate(float /*deltaTime*/) {
  engine::UIRect* rect = _objToTween.Get();
  if (rect == nullptr) throw std::runtime_error(std::string(kName) + ":: no rectangle on " + std::string(GetName()));
  // An instant leg skips the division by its unusable duration. Otherwise, going from 10 to 30
  // over 1 s, 0.25 s gives p = 0.25 and an offset of 15.
  float p = _instantLeg ? 1.0f : static_cast<float>((TweenClock::Runtime() - _tweenStartTime) / _tweenDuration);
  const float t = p > 0.0f ? (p < 1.0f ? p : 1.0f) : 0.0f;
  // At t = 1 the target itself is written, so rounding in the interpolation cannot leave the
  // corner slightly off.
  rect->SetOffsetMin(t >= 1.0f ? _offsetMinDest : _startOffsetMin + (_offsetMinDest - _startOffsetMin) * t);
  rect->SetOffsetMax(t >= 1.0f ? _offsetMaxDest : _startOffsetMax + (_offsetMaxDest - _startOffsetMax) * t);
  if (p < 1.0f) return;
  Stop();
  (_nextState == ABState::AState ? AReached : BReached).OnNext();
}

void ABOffsetTweener::Force(bool toA) {
  if (!SetDest(toA ? _ALeftTop : _BLeftTop, toA ? _ARightBottom : _BRightBottom, toA ? "ForceA" : "ForceB")) return;
  engine::UIRect* rect = _objToTween.Get();
  rect->SetOffsetMin(_offsetMinDest);
  rect->SetOffsetMax(_offsetMaxDest);
  Stop();
}

}  // namespace Tweening
