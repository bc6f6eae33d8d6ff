#pragma once
// A pooled sound: a scene object with its own audio source, handed out by the
// auto pooler, set up by an event, and running its own frame step until the
// sound has ended; the auto pooler's next check then takes it back.
//
// Promises:
// - UpdateRunning is true exactly while the object is registered for the
//   frame pass (a registration asked for this frame counts): Stop,
//   InterruptUpdate, the end of the sound and the end of a release clear it.
// - Every hand-out starts clean: no start delay, no release, no looping time
//   limit, volume modifier 1, not yet played.
// - An object handed out is not available to the auto pooler until it has
//   played since, or until kUnplayedHoldLimit seconds of scheduler time
//   have passed without a play: a caller has that long between taking it
//   and playing it without its being handed out a second time, and one
//   taken and forgotten does not stay out of the pool for good (nor make
//   the pool grow). Played after it was collected, it is refused.
// - Decommission stops the source itself, so a looping sound taken back by
//   its time limit falls silent.
// - A release (DelayedDecommission) fades from the volume at the call to 0
//   over the event's fade-out time, then gives the object back; a fade-out
//   of 0 or less gives it back at once.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "pooling/IDelayedDespawnElement.h"
#include "update/IUpdatable.h"

namespace engine {
class SceneObject;
}

namespace Audio {

class AudioEvent;

class AudioObject : public Pooling::IDelayedDespawnElement, public UpdateSys::IUpdatable {
  ENGINE_COMPONENT(AudioObject)
 public:
  AudioObject() = default;

  // Seconds an object handed out and never played stays out of the pool.
  static constexpr float kUnplayedHoldLimit = 10.0f;

  float LoopingDurationTimeLimit = 0.0f;  // seconds a looping sound may run before collection; <= 0 never
  bool IgnoreTimeScale = false;           // the pitch ignores TimeScale

  // Pitch factor of every object that does not ignore it; 1 at start. Per world.
  static float TimeScale();
  static void SetTimeScale(float value);

  AudioEvent* GetAudioEvent() const { return _ae; }
  engine::AudioSource* MimicSource() const { return _mimicSource.Get(); }
  void SetMimicSource(engine::AudioSource* source) { _mimicSource = source; }
  bool UpdateRunning() const { return _updateRunning; }
  // Whether it has played since it was handed out.
  bool HasPlayed() const { return _playedSinceHandedOut; }

  // Starts a sound the event has set the source up for: draws the volume,
  // fits the pitch to `fitDuration` seconds when `fit` (a duration of 0 or
  // less keeps the drawn pitch), registers, runs one step and plays.
  void Initialize(AudioEvent* ae, bool fit, float fitDuration);
  // One step; false once the sound has ended.
  bool PerformUpdateLogic(float delta);

  // Only while handed out: under `trm`, then at the world position (and rotation).
  void AttachTo(engine::SceneObject* trm, const glm::vec3& pos, const glm::quat& rot);
  void AttachTo(engine::SceneObject* trm, const glm::vec3& pos);
  void SetPosition(const glm::vec3& pos);
  void SetPositionRotation(const glm::vec3& pos, const glm::quat& rot);
  void AddPitchModifier(float pitch) { _pitch += pitch; }
  float VolumeModifier() const { return _volumeModifier; }
  // Applied to the source at once when an event is set.
  void SetVolumeModifier(float value);

  // Stops the source and leaves the frame pass.
  void Stop();
  // Leaves the frame pass; the source plays on.
  void InterruptUpdate();

  void Detach() override;
  void DelayedDecommission() override;
  void Commission() override;
  void Decommission() override;
  bool IsAvailable() const override;

  void OnSystemUpdate(float deltaTime) override;

 protected:
  void OnCreate() override;

 private:
  void Register();
  void Unregister();

  engine::FreshOnCopy<AudioEvent*> _ae;  // the event playing (authored data, not owned)
  engine::Handle<engine::AudioSource> _mimicSource;
  engine::FreshOnCopy<bool> _updateRunning;
  engine::FreshOnCopy<float, 1> _volumeModifier;
  engine::FreshOnCopy<float> _startTime;  // scheduler clock at Initialize
  engine::FreshOnCopy<float, 1> _pitch;
  engine::FreshOnCopy<float> _decommissionTimeStart;
  engine::FreshOnCopy<float> _delayBeforePlaying;  // start delay still to wait
  engine::FreshOnCopy<bool> _looping;
  engine::FreshOnCopy<float, 1> _initialVolume;
  engine::FreshOnCopy<bool> _shouldDecommission;  // a release is fading
  engine::FreshOnCopy<float> _lerpStartVolume;
  engine::FreshOnCopy<bool> _shouldResetTimer;
  engine::FreshOnCopy<bool> _hasAE;
  engine::FreshOnCopy<bool> _playedSinceHandedOut;
  engine::FreshOnCopy<float> _handedOutTime;  // scheduler clock at Commission

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Pooling::IDelayedDespawnElement::VisitFields(v);
    UpdateSys::IUpdatable::VisitFields(v);
    v("LoopingDurationTimeLimit", LoopingDurationTimeLimit);
    v("IgnoreTimeScale", IgnoreTimeScale);
    v("_ae", _ae);
    v("_mimicSource", _mimicSource);
    v("_updateRunning", _updateRunning);
    v("_volumeModifier", _volumeModifier);
    v("_startTime", _startTime);
    v("_pitch", _pitch);
    v("_decommissionTimeStart", _decommissionTimeStart);
    v("_delayBeforePlaying", _delayBeforePlaying);
    v("_looping", _looping);
    v("_initialVolume", _initialVolume);
    v("_shouldDecommission", _shouldDecommission);
    v("_lerpStartVolume", _lerpStartVolume);
    v("_shouldResetTimer", _shouldResetTimer);
    v("_hasAE", _hasAE);
    v("_playedSinceHandedOut", _playedSinceHandedOut);
    v("_handedOutTime", _handedOutTime);
  }
};

}  // namespace Audio
