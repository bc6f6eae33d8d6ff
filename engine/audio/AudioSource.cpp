#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/SceneObject.h"
#include "engine/world/World.h"

namespace engine {

AudioSource::~AudioSource() { Release(); }

void AudioSource::OnCreate() {
  source_ = Audio::Backend().CreateSource();
  AudioBackend& b = Audio::Backend();
  b.SetBuffer(source_, Audio::BufferFor(clip_));
  b.SetLooping(source_, loop_);
  b.SetPitch(source_, pitch_);
  b.SetGain(source_, volume_);
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Release(); }

void AudioSource::Release() {
  // Both OnDestroy and the destructor come here; the zeroed id turns the second call into a no-op.
  if (source_ == 0) return;
  // The scene goes before the world's parts, so the backend is still there
  // unless the world itself is gone.
  if (World::TryCurrent() != nullptr) Audio::Backend().DestroySource(source_);
  source_ = 0;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // Runs for the same clip too, so a start offset has to be set after the clip.
  timeSamples_ = 0;
  if (clip == clip_) {
    // The same clip again (a pooled object replaying its sound): binding it
    // anew would cost the platform an allocation for nothing.
    Stop();
    return;
  }
  clip_ = std::move(clip);
  if (source_ != 0) Audio::Backend().SetBuffer(source_, Audio::BufferFor(clip_));
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (source_ != 0) Audio::Backend().SetLooping(source_, loop);
}

// Only stored here; the choice between flat and positional reaches the backend at the next
// SyncPosition, which Play calls.
void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = std::clamp(blend, 0.0f, 1.0f); }

void AudioSource::SetPitch(float pitch) {
  if (pitch == pitch_) return;  // sound objects set it every frame; most frames it holds
  pitch_ = pitch;
  if (source_ != 0) Audio::Backend().SetPitch(source_, pitch);
}

void AudioSource::SetVolume(float volume) {
  // Clamping before comparing means that 1.5 on a source already at 1 makes no backend call.
  const float clamped = std::clamp(volume, 0.0f, 1.0f);
  if (clamped == volume_) return;
  volume_ = clamped;
  if (source_ != 0) Audio::Backend().SetGain(source_, volume_);
}

void AudioSource::SetTimeSamples(std::int64_t sample) {
  // For 1000 frames the last valid start is 999. An empty clip would give -1, so the floor of 0
  // keeps the clamp bounds in order.
  const std::int64_t last = clip_ ? std::max<std::int64_t>(clip_->sampleCount() - 1, 0) : 0;
  timeSamples_ = std::clamp<std::int64_t>(sample, 0, last);
}

void AudioSource::Play() {
  if (source_ == 0 || !clip_ || !isActiveAndEnabled()) return;
  AudioBackend& b = Audio::Backend();
  // Place and offset are set before starting, so the sound does not begin at those of an earlier
  // play.
  SyncPosition();
  b.SetSampleOffset(source_, timeSamples_);
  b.Play(source_);
  timeSamples_ = 0;
}

void AudioSource::Stop() {
  if (source_ != 0) Audio::Backend().Stop(source_);
}

bool AudioSource::isPlaying() const { return source_ != 0 && Audio::Backend().IsPlaying(source_); }

void AudioSource::SyncPosition() {
  if (source_ == 0) return;
  // A flat source sits at the origin relative to the listener. A blend of exactly 0.5 is already
  // positional.
  const bool flat = spatialBlend_ < 0.5f;
  Audio::Backend().SetPosition(source_, flat ? glm::vec3(0.0f) : sceneObject()->GetPosition(), flat);
}

}  // namespace engine
