/*
 * Carries one pooled sound from hand-out to return. Commission resets the object and stamps the
 * time; Initialize takes volume, pitch and delay from the event and enters the frame pass;
 * OnSystemUpdate then runs PerformUpdateLogic until it reports the end. Initialize reads the pitch
 * already on the source, so the event must have set the source up first. A step writes the volume
 * as drawn volume times two modifiers, and a release works by lowering the first factor.
 * IsAvailable judges from the same flags, so _updateRunning has to change through Register and
 * Unregister.
 */
#include "audio/AudioObject.h"

#include <algorithm>

#include "audio/AudioEvent.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/world/World.h"
#include "pooling/PoolingExt.h"
#include "update/UpdateSystem.h"
#include "update/UpdateSystemExt.h"

namespace Audio {
namespace {

struct SharedTimeScale {
  float value = 1.0f;
};

}  // namespace

// The factor lives in the current world, and a playing object picks up a change on its next step,
// not at the call.
float AudioObject::TimeScale() { return engine::World::Current().Get<SharedTimeScale>().value; }
void AudioObject::SetTimeScale(float value) { engine::World::Current().Get<SharedTimeScale>().value = value; }

void AudioObject::OnCreate() {
  // A source assigned before creation is kept.
  if (!_mimicSource) _mimicSource = sceneObject()->GetComponent<engine::AudioSource>();
}

void AudioObject::Register() {
  if (_updateRunning) return;
  UpdateSys::UpdateSystemExt::StartUpdate(this);
  _updateRunning = true;
}

// Unguarded, unlike Register: the end of a release reaches it from the step and again from
// Decommission.
void AudioObject::Unregister() {
  UpdateSys::UpdateSystemExt::StopUpdate(this);
  _updateRunning = false;
}

void AudioObject::Initialize(AudioEvent* ae, bool fit, float fitDuration) {
  _ae = ae;
  _hasAE = ae != nullptr;
  _startTime = UpdateSys::UpdateSystem::TimeTotal();
  engine::AudioSource* source = MimicSource();
  // Read before the first step, which may overwrite the source's pitch with 0. A total length of
  // 6, a drawn pitch of 1 and a fit of 3 seconds give 6 / (1 * 3) = 2.
  const float drawn = source != nullptr ? source->pitch() : 1.0f;
  _pitch = drawn;
  // A fit over no time (or at a silent pitch) has no pitch to reach: keep the drawn one.
  if (fit && _hasAE && fitDuration > 0.0f && drawn > 0.0f) _pitch = ae->TotalLength() / (drawn * fitDuration);
  _looping = _hasAE && ae->IsLooping();
  _initialVolume = _hasAE ? ae->SampleVolume() : 1.0f;
  // Each play starts its own delay and drops a release left from an earlier one.
  _delayBeforePlaying = _hasAE ? ae->DelayBeforePlaying() : 0.0f;
  _shouldDecommission = false;
  Register();
  // Comes before Play so that the volume, and pitch 0 for a pending delay, are on the source when
  // it starts. The result is ignored because a source not yet playing reports false.
  PerformUpdateLogic(engine::Time::deltaTime());
  if (source != nullptr) source->Play();
  _playedSinceHandedOut = true;
}

bool AudioObject::PerformUpdateLogic(float delta) {
  engine::AudioSource* source = MimicSource();
  const float now = UpdateSys::UpdateSystem::TimeTotal();
  if (_shouldDecommission) {
    const float fade = _hasAE ? _ae->FadeOutDuration() : 0.0f;
    // With a fade of 2 seconds begun at 10, the clock at 10.5 gives 0.25, and a start volume of
    // 0.8 becomes 0.6 below. No fade time counts as finished, which also avoids dividing by 0.
    const float p = fade > 0.0f ? (now - _decommissionTimeStart) / fade : 1.0f;
    if (p >= 1.0f) {
      if (source != nullptr) source->SetVolume(0.0f);
      // Decommission returns early for an object not handed out, so leaving the frame pass cannot
      // be left to it.
      Unregister();
      Decommission();
      return true;
    }
    // Computed from the stored start volume; scaling the last step's result instead would compound
    // the fade.
    _initialVolume = _lerpStartVolume * (1.0f - std::clamp(p, 0.0f, 1.0f));
  }
  // Tested after the release, so a release can still finish without a source.
  if (source == nullptr) return false;  // its source is gone: nothing left to run
  const float eventModifier = _hasAE ? _ae->VolumeModifier() : 1.0f;
  source->SetVolume(_initialVolume * eventModifier * _volumeModifier);
  // Counts down by step time. A delay of 0.05 with steps of 0.02 holds for three steps, the one in
  // Initialize included, and the pitch is restored on the step after.
  if (_delayBeforePlaying > 0.0f) {
    source->SetPitch(0.0f);  // held silent at its start
    _delayBeforePlaying -= delta;
    return true;
  }
  if (source->isPlaying()) {
    source->SetPitch(_pitch * (IgnoreTimeScale ? 1.0f : TimeScale()));
    if (source->spatialBlend() >= 0.5f) source->SyncPosition();
    return true;
  }
  return false;
}

void AudioObject::OnSystemUpdate(float deltaTime) {
  if (!PerformUpdateLogic(deltaTime)) Unregister();
}

void AudioObject::AttachTo(engine::SceneObject* trm, const glm::vec3& pos, const glm::quat& rot) {
  if (!IsCommissioned()) return;
  sceneObject()->SetParent(trm);
  sceneObject()->SetPosition(pos);
  sceneObject()->SetRotation(rot);
}

void AudioObject::AttachTo(engine::SceneObject* trm, const glm::vec3& pos) {
  if (!IsCommissioned()) return;
  sceneObject()->SetParent(trm);
  sceneObject()->SetPosition(pos);
}

void AudioObject::SetPosition(const glm::vec3& pos) { sceneObject()->SetPosition(pos); }

void AudioObject::SetPositionRotation(const glm::vec3& pos, const glm::quat& rot) {
  sceneObject()->SetPosition(pos);
  sceneObject()->SetRotation(rot);
}

void AudioObject::SetVolumeModifier(float value) {
  _volumeModifier = value;
  engine::AudioSource* source = MimicSource();
  if (_hasAE && source != nullptr) source->SetVolume(_initialVolume * _ae->VolumeModifier() * value);
}

void AudioObject::Stop() {
  if (engine::AudioSource* source = MimicSource()) source->Stop();
  Unregister();
}

void AudioObject::InterruptUpdate() { Unregister(); }

void AudioObject::Detach() {
  if (IsCommissioned()) sceneObject()->SetParent(nullptr);
}

void AudioObject::DelayedDecommission() {
  if (!IsCommissioned()) return;
  if (!_hasAE || _ae->FadeOutDuration() <= 0.0f) {
    Decommission();
    return;
  }
  _shouldDecommission = true;
  // Excludes both modifiers, since the step multiplies them in again; the source's own volume
  // would apply them twice.
  _lerpStartVolume = _initialVolume;
  _decommissionTimeStart = UpdateSys::UpdateSystem::TimeTotal();
  // A sound that has already ended is no longer stepped; the fade needs the steps.
  Register();
}

void AudioObject::Commission() {
  _shouldResetTimer = false;
  SetVolumeModifier(1.0f);
  LoopingDurationTimeLimit = 0.0f;
  _delayBeforePlaying = 0.0f;
  _shouldDecommission = false;
  _playedSinceHandedOut = false;
  _handedOutTime = UpdateSys::UpdateSystem::TimeTotal();
  sceneObject()->SetActive(true);
}

void AudioObject::Decommission() {
  if (!IsCommissioned()) return;
  if (engine::AudioSource* source = MimicSource()) source->Stop();
  Unregister();
  sceneObject()->SetActive(false);
  sceneObject()->SetParent(nullptr);
  _shouldDecommission = false;
  _playedSinceHandedOut = false;
  // Comes last, when the object is already silent, unregistered, inactive and without a parent.
  Pooling::PoolingExt::ReturnToPool(*this);
}

bool AudioObject::IsAvailable() const {
  if (!IsCommissioned()) return false;
  if (!_playedSinceHandedOut) return UpdateSys::UpdateSystem::TimeTotal() - _handedOutTime > kUnplayedHoldLimit;
  // A running loop does not end by itself, so its time limit decides: started at 12 with a limit
  // of 30, it becomes available after 42.
  if (_looping && _updateRunning) {
    return LoopingDurationTimeLimit > 0.0f &&
           (UpdateSys::UpdateSystem::TimeTotal() - _startTime) > LoopingDurationTimeLimit;
  }
  const engine::AudioSource* source = MimicSource();
  // Both tests are needed: after InterruptUpdate the source may still play unregistered.
  return (source == nullptr || !source->isPlaying()) && !_updateRunning;
}

}  // namespace Audio
