/*
 * Runs the game frame by frame and keeps the sound each frame produced, so that tests can measure
 * it afterwards. Frame appends interleaved stereo samples to one recording, and the measuring
 * methods turn seconds into indexes in it, cut to what has been recorded; an empty span measures
 * 0. Tone and Event build the sounds to play, and Pooler builds the scene objects they need on
 * first use.
 */
#include "support/AudioRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/audio/OpenAlBackend.h"
#include "audio/AudioObject.h"
#include "audio/events/SimpleAudioEvent.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/frame/Runtime.h"
#include "pooling/AutoPooler.h"
#include "update/UpdateSystem.h"

namespace audiotest {

// Without a loopback device the test is marked failed and backend_ stays null; Frame then still
// runs the game but records nothing.
AudioRig::AudioRig() {
  std::string error;
  auto backend = App::OpenAlBackend::OpenLoopback(kRate, error);
  if (!backend) {
    ADD_FAILURE() << "no OpenAL loopback device: " << error;
    return;
  }
  // The raw pointer is taken before the move, since ownership passes to the engine's audio and
  // Frame still needs to render from it.
  backend_ = backend.get();
  engine::Audio::Install(std::move(backend));
  UpdateSys::UpdateSystem::Init();
}

AudioRig::~AudioRig() {
  // The scene's sources go with the world; the device goes with them.
}

Pooling::AutoPooler* AudioRig::Pooler() {
  if (pooler_ == nullptr) {
    engine::Scene& scene = engine::Scene::Current();
    pooler_ = scene.CreateObject("Pools")->AddComponent<Pooling::AutoPooler>();
    engine::SceneObject* holder = scene.CreateObject("Templates");
    // Switched off before the template is made under it, so the template's own source and audio
    // object are never active in the scene.
    holder->SetActive(false);
    template_ = scene.CreateObject("Audio Object", holder);
    template_->AddComponent<engine::AudioSource>();
    template_->AddComponent<Audio::AudioObject>();
    pooler_->AudioObjectTemplate = template_;
    parent_ = scene.CreateObject("Sounds Here");
  }
  return pooler_;
}
// The comma runs Pooler() first for its side effect, then reads the member it has filled in.
engine::SceneObject* AudioRig::Template() { return Pooler(), template_; }
engine::SceneObject* AudioRig::Parent() { return Pooler(), parent_; }

void AudioRig::Frame(float dt) {
  engine::Runtime::Get().RunFrame(dt);
  if (backend_ == nullptr) return;
  // A 1/60 s frame is worth 367.5 sample frames at 22050 Hz. The fraction is carried over, so
  // frames mix 367 and 368 in turn and the recording does not drift from game time.
  owed_ += static_cast<double>(dt) * kRate;
  const int frames = static_cast<int>(owed_);
  owed_ -= frames;
  scratch_.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
  backend_->Render(scratch_.data(), frames);
  recording_.insert(recording_.end(), scratch_.begin(), scratch_.end());
}

void AudioRig::Seconds(float seconds) {
  const int frames = static_cast<int>(std::lround(seconds / kFrame));
  for (int i = 0; i < frames; ++i) Frame();
}

float AudioRig::Now() const { return static_cast<float>(recording_.size() / 2) / kRate; }

// Doubling after the cut to whole sample frames keeps both ends on a left sample, so the channels
// weigh the same. From 0 to 1 s covers indexes 0 to 44100.
float AudioRig::Rms(float from, float to) const {
  const std::size_t a = static_cast<std::size_t>(std::max(0.0f, from) * kRate) * 2;
  const std::size_t b = std::min(recording_.size(), static_cast<std::size_t>(std::max(0.0f, to) * kRate) * 2);
  if (b <= a) return 0.0f;
  double sum = 0.0;
  for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(recording_[i]) * recording_[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(b - a)));
}

float AudioRig::EdgeRms(float from, float to) const {
  // Starts one sample late because each step looks back at the one before; at 0 s there is none.
  const std::size_t a = static_cast<std::size_t>(std::max(0.0f, from) * kRate) + 1;
  const std::size_t b = std::min(recording_.size() / 2, static_cast<std::size_t>(std::max(0.0f, to) * kRate));
  if (b <= a) return 0.0f;
  double sum = 0.0;
  for (std::size_t i = a; i < b; ++i) {
    const double d = static_cast<double>(recording_[i * 2]) - recording_[(i - 1) * 2];
    sum += d * d;
  }
  return static_cast<float>(std::sqrt(sum / static_cast<double>(b - a)));
}

float AudioRig::Level(float hz, float from, float to) const {
  const std::size_t a = static_cast<std::size_t>(std::max(0.0f, from) * kRate);
  const std::size_t b = std::min(recording_.size() / 2, static_cast<std::size_t>(std::max(0.0f, to) * kRate));
  if (b <= a) return 0.0f;
  // The phase the wanted tone advances per sample, in radians.
  const double w = 2.0 * std::numbers::pi * hz / kRate;
  const double coeff = 2.0 * std::cos(w);
  double s1 = 0.0, s2 = 0.0;
  for (std::size_t i = a; i < b; ++i) {
    const double s = recording_[i * 2] + coeff * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
  // A sine of amplitude A over N samples gives a magnitude near A * N / 2, so 2 / N turns it back
  // into A. Rounding can push the power just below zero, hence the floor before the root.
  return static_cast<float>(2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(b - a));
}

std::shared_ptr<const engine::AudioClip> AudioRig::Tone(float seconds, float hz, float amplitude) {
  const auto n = static_cast<std::size_t>(seconds * kRate);
  std::vector<std::int16_t> samples(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double v = amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate);
    // Full scale is 32767, so an amplitude of up to 1 fits 16 bits; 0.5 peaks near 16384.
    samples[i] = static_cast<std::int16_t>(std::lround(v * 32767.0));
  }
  return std::make_shared<const engine::AudioClip>("tone" + std::to_string(static_cast<int>(hz)), 1, kRate,
                                                   std::move(samples));
}

std::shared_ptr<Audio::Events::SimpleAudioEvent> AudioRig::Event(
    std::vector<std::shared_ptr<const engine::AudioClip>> clips, const std::string& name) {
  auto ae = std::make_shared<Audio::Events::SimpleAudioEvent>();
  ae->Name = name;
  ae->Clips = std::move(clips);
  // Equal ends leave the volume range no spread, so measured levels depend on the clip alone.
  ae->Volume.MinValue = ae->Volume.MaxValue = 1.0f;
  return ae;
}

}  // namespace audiotest
