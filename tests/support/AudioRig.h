#pragma once
// Listens to the game through the real OpenAL Soft: a loopback device is the
// current world's sound, and every frame the rig runs is followed by exactly
// that frame's share of mixed samples, so the recording runs on game time.
// Also a small scene for sound objects: an auto pooler with an audio object
// template, and in-memory tones whose level and pitch are known.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace App {
class OpenAlBackend;
}
namespace engine {
class AudioClip;
}
namespace Pooling {
class AutoPooler;
}
namespace Audio::Events {
class SimpleAudioEvent;
}

namespace audiotest {

class AudioRig {
 public:
  static constexpr int kRate = 22050;
  static constexpr float kFrame = 1.0f / 60.0f;

  // Opens the loopback device and installs it; the schedulers start.
  AudioRig();
  ~AudioRig();

  // The auto pooler, its audio object template and a parent for sounds;
  // made on first call.
  Pooling::AutoPooler* Pooler();
  engine::SceneObject* Template();
  engine::SceneObject* Parent();

  // Runs one frame and mixes its samples.
  void Frame(float dt = kFrame);
  void Seconds(float seconds);
  // Seconds recorded so far.
  float Now() const;
  // Root mean square of both channels over [from, to) seconds of the recording.
  float Rms(float from, float to) const;
  // RMS of the left channel's sample-to-sample change over [from, to): high
  // sounds (a coin's kHz partials) weigh far more than low ones (the music).
  float EdgeRms(float from, float to) const;
  // Amplitude of the `hz` component over [from, to) (Goertzel on the left channel).
  float Level(float hz, float from, float to) const;

  // A steady sine of `seconds` at `hz`, peak `amplitude`, mono at kRate.
  static std::shared_ptr<const engine::AudioClip> Tone(float seconds, float hz, float amplitude = 0.5f);
  // An event playing `clips`, at volume and pitch 1 unless changed.
  static std::shared_ptr<Audio::Events::SimpleAudioEvent> Event(
      std::vector<std::shared_ptr<const engine::AudioClip>> clips, const std::string& name = "tone");

 private:
  App::OpenAlBackend* backend_ = nullptr;  // owned by the world's sound
  std::vector<float> recording_;           // interleaved stereo
  std::vector<float> scratch_;
  double owed_ = 0.0;                      // fraction of a sample frame not yet mixed
  Pooling::AutoPooler* pooler_ = nullptr;
  engine::SceneObject* template_ = nullptr;
  engine::SceneObject* parent_ = nullptr;
};

}  // namespace audiotest
