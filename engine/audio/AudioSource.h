#pragma once
// A sound emitter on a scene object: the clip it plays and how. It owns one
// platform source, made when the component is created and released when it
// is destroyed; a copy (a clone of its object) gets a source of its own and
// keeps only the authored settings.
//
// Promises:
// - Settings reach the platform at once; a flat source (spatial blend below
//   0.5) is heard at the listener, a positional one where its object was at
//   Play or at the last SyncPosition.
// - Disabling the component (or deactivating its object) stops the sound.
// - Pitch and volume read back what was set, not what the platform clamped.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource)
 public:
  AudioSource() = default;
  ~AudioSource() override;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // Stops the source; an empty clip leaves it with nothing to play.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  int priority() const { return priority_; }  // kept for the mixer; the platform has no priorities
  void SetPriority(int priority) { priority_ = priority; }
  const std::string& outputGroup() const { return outputGroup_; }
  void SetOutputGroup(std::string group) { outputGroup_ = std::move(group); }
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  float volume() const { return volume_; }
  // Clamped to [0, 1].
  void SetVolume(float volume);
  std::int64_t timeSamples() const { return timeSamples_; }
  // Where the next Play starts, in sample frames of the clip.
  void SetTimeSamples(std::int64_t sample);

  // Starts the clip from timeSamples (from its start when nothing was set
  // since the last Play); nothing without a clip or on an inactive object.
  void Play();
  void Stop();
  // True from Play until the clip ends (a looping one: until Stop).
  bool isPlaying() const;
  // Moves a positional source to its object's world position.
  void SyncPosition();

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Release();

  std::shared_ptr<const AudioClip> clip_;  // authored data, shared
  bool loop_ = false;
  int priority_ = 128;
  std::string outputGroup_;                // mixer group name; empty: master
  float spatialBlend_ = 0.0f;              // 0 flat, 1 positional
  float pitch_ = 1.0f;
  float volume_ = 1.0f;
  FreshOnCopy<std::int64_t> timeSamples_;  // start of the next Play
  FreshOnCopy<std::uint32_t> source_;  // platform id; 0 until created

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Component::VisitFields(v);
    v("clip_", clip_);
    v("loop_", loop_);
    v("priority_", priority_);
    v("outputGroup_", outputGroup_);
    v("spatialBlend_", spatialBlend_);
    v("pitch_", pitch_);
    v("volume_", volume_);
    v("timeSamples_", timeSamples_);
    v("source_", source_);
  }
};

}  // namespace engine
