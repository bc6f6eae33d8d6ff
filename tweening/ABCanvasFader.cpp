/*
 * Drives the group's alpha towards one of two ends in two stages. Play fixes what the running fade
 * needs (the end, the delay, the speed and the start time) and enters the frame pass;
 * OnSystemUpdate then works from those copies, so changing a side's settings affects the next fade
 * only. ApplyEndFlags is shared by a fade that arrives and by Force, which sets the end without
 * waiting for an update.
 */
#include "tweening/ABCanvasFader.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/log/Log.h"
#include "tweening/TweenClock.h"
#include "tweening/TweenExt.h"

namespace Tweening {
namespace {
constexpr const char* kName = "ABCanvasFader";
}  // namespace

void ABCanvasFader::SetInteractable(bool value) {
  if (engine::UIGroup* group = _cg.Get()) group->interactable = value;
}

void ABCanvasFader::SetObjectActive(bool value) {
  if (engine::SceneObject* object = _cgGO.Get()) object->SetActive(value);
}

void ABCanvasFader::Play(bool toA) {
  engine::UIGroup* group = _cg.Get();
  if (group == nullptr) {
    engine::Log::Error(std::string(kName) + (toA ? ":: DoA" : ":: DoB") + " without a group to fade", this);
    return;
  }
  const bool idle = !InFramePass();
  if (toA ? _enableGOOnA : _enableGOOnB) SetObjectActive(true);
  if (toA ? _enableInteractivityOnA : _enableInteractivityOnB) SetInteractable(true);
  if (toA ? _disableInteractivityOnA : _disableInteractivityOnB) SetInteractable(false);
  group->blocksRaycasts = toA ? _blockStateA : _blockStateB;
  const float end = toA ? _aState : _bState;
  // An idle fader already at the end it is asked for stays there.
  const bool resting = idle && std::abs(group->alpha - end) <= 1e-6f;
  // A fade interrupted midway jumps as well: with A at 0 and B at 1, Play(true) at alpha 0.4
  // restarts from 1.
  if (!resting) group->alpha = toA ? _bState : _aState;
  const float duration = toA ? _durationSpeedToA : _durationSpeedToB;
  const LegTiming timing = TimeLeg(duration, toA ? _delayBeforeA : _delayBeforeB, TweenExt::IsTowardsType(_tweenType),
                                  kName, toA ? "_durationSpeedToA" : "_durationSpeedToB",
                                  toA ? "_delayBeforeA" : "_delayBeforeB");
  _instantLeg = timing.instant || resting;
  _delay = timing.delay;
  _durationSpeed = duration;
  _startTime = timing.startTime;
  _nextState = toA ? ABState::AState : ABState::BState;
  _destAlpha = end;
  StartFramePass();
}

void ABCanvasFader::OnSystemUpdate(float deltaTime) {
  const float delta = TweenClock::Delta(_ignoreUpdateTimeScale, deltaTime);
  // With a delay of 0.25 and updates of 0.1 the values are 0.15, 0.05 and -0.05, so the third
  // update is the first to move the alpha.
  _delay -= delta;
  if (_delay > 0.0f) return;
  engine::UIGroup* group = _cg.Get();
  if (group == nullptr) throw std::runtime_error(std::string(kName) + ":: no group to fade on " + std::string(GetName()));
  const bool towards = TweenExt::IsTowardsType(_tweenType);
  const float progress = LegProgress(_instantLeg, towards, delta, _durationSpeed, _startTime);
  const float alpha = TweenExt::DoOperation(_tweenType, group->alpha, _destAlpha, progress);
  group->alpha = alpha;
  if (!(std::abs(alpha - _destAlpha) <= _tolerance)) return;
  group->alpha = _destAlpha;
  // Leaving the frame pass before the event lets a subscriber start the next fade without this
  // call ending it.
  StopFramePass();
  const bool a = _nextState == ABState::AState;
  ApplyEndFlags(a);
  _currentState = _nextState.Value();
  (a ? AReached : BReached).OnNext();
}

// The last write wins when a side has both flags of a pair set: the object ends inactive on either
// side, while interactivity ends on at A and off at B.
void ABCanvasFader::ApplyEndFlags(bool a) {
  if (a) {
    if (_enableGOOnA) SetObjectActive(true);
    if (_disableGOOnA) SetObjectActive(false);
    if (_disableInteractivityOnA) SetInteractable(false);
    if (_enableInteractivityOnA) SetInteractable(true);
  } else {
    if (_enableGOOnB) SetObjectActive(true);
    if (_enableInteractivityOnB) SetInteractable(true);
    if (_disableGOOnB) SetObjectActive(false);
    if (_disableInteractivityOnB) SetInteractable(false);
  }
}

void ABCanvasFader::Force(bool toA) {
  Stop();
  engine::UIGroup* group = _cg.Get();
  if (group == nullptr) {
    engine::Log::Error(std::string(kName) + (toA ? ":: ForceA" : ":: ForceB") + " without a group to fade", this);
    return;
  }
  group->alpha = toA ? _aState : _bState;
  ApplyEndFlags(toA);
}

}  // namespace Tweening
