#pragma once
// How to play one family of sounds: authored data, shared by everything that
// plays it, living for the whole run. A concrete event chooses the clip and
// draws volume and pitch; this base holds what every event has.

#include <cstdint>
#include <string>

#include "audio/AudioEventType.h"

namespace engine {
class AudioSource;
}

namespace Audio {

class AudioObject;

class AudioEvent {
 public:
  virtual ~AudioEvent() = default;

  std::string Name;                          // the authored name, for messages
  AudioEventType Type = AudioEventType::Sound;
  float _delayBeforePlaying = 0.0f;          // seconds of silence before the sound
  float _fadeOutDuration = 0.1f;             // seconds of the release fade
  bool _randomSampleTime = false;            // start each play at a random sample
  bool _isLooping = false;
  int _priority = 128;                       // 0..256
  float _spatialBlend = 0.0f;                // 0 flat, 1 positional
  std::string _audioMixerGroup;              // output group; empty: master

  float DelayBeforePlaying() const { return _delayBeforePlaying; }
  float FadeOutDuration() const { return _fadeOutDuration; }
  bool IsLooping() const { return _isLooping; }
  float SpatialBlend() const { return _spatialBlend; }
  const std::string& AudioMixerGroup() const { return _audioMixerGroup; }

  virtual float VolumeModifier() const { return 1.0f; }
  // Seconds of all clips end to end, at pitch 1.
  virtual float TotalLength() const = 0;
  // Readies `source` (clip, pitch, loop and the rest) without playing it.
  // `nonRepeatIndex` names the clip not to choose (-1: none); returns the
  // chosen clip's index for the caller to pass next time, or -1.
  virtual int Setup(AudioObject& audioObject, int nonRepeatIndex) = 0;
  virtual int Setup(engine::AudioSource& source, int nonRepeatIndex) = 0;
  // Plays clip `index` at once.
  virtual void PlayExact(engine::AudioSource& source, int index) = 0;
  virtual void Stop(engine::AudioSource& source) = 0;
  // A volume drawn for one play.
  virtual float SampleVolume() = 0;
};

}  // namespace Audio
