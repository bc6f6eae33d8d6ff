/*
 * Keeps one audio state per world and passes on to its backend what changed in gain and pause.
 * Focus and platform pause notices set flags, and Sync turns those flags, the mute and the master
 * volume into backend calls. Sync also runs as a late-step hook, so a volume change needs no
 * notice of its own. Clips are uploaded on first request and their buffers kept until the backend
 * is replaced or the state ends.
 */
#include "engine/audio/Audio.h"

#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/reactive/Subject.h"
#include "engine/frame/Runtime.h"
#include "engine/world/World.h"

namespace engine {
namespace {

struct AudioState {
  AudioState() : backend(std::make_unique<SilentAudioBackend>()) {
    focusLoss = Application::FocusChanged().Subscribe([this](bool hasFocus) {
      focusLost = !hasFocus;
      Audio::Sync();
    });
    platformPause = Application::PauseChanged().Subscribe([this](bool paused) {
      pausedByPlatform = paused;
      Audio::Sync();
    });
    Runtime::Get().AddStepHookOnce(FrameStep::Late, &Audio::Sync);
  }
  // The body runs before any member is destroyed, so the backend still exists to take its buffers
  // back.
  ~AudioState() { ReleaseBuffers(); }
  void ReleaseBuffers() {
    for (auto& [clip, buffer] : buffers) backend->DestroyBuffer(buffer);
    buffers.clear();
  }

  std::unique_ptr<AudioBackend> backend;
  // Few clips, looked up once per play: a short list beats a map. The clip
  // is held, so its address is never reused for another.
  std::vector<std::pair<std::shared_ptr<const AudioClip>, std::uint32_t>> buffers;
  Handle<AudioListener> listener;
  bool muted = false;
  bool focusLost = false;
  bool pausedByPlatform = false;
  bool appliedPause = false;
  float appliedGain = -1.0f;  // nothing applied yet
  Subscription focusLoss;
  Subscription platformPause;
};

AudioState& S() { return World::Current().Get<AudioState>(); }

}  // namespace

void Audio::Install(std::unique_ptr<AudioBackend> backend) {
  AudioState& s = S();
  // Buffer ids belong to the backend that made them, so they go back to it before it is replaced.
  s.ReleaseBuffers();
  s.backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  // Forgetting the applied values makes Sync send the gain again, and the pause too if one is in
  // force; a new backend is taken to start unpaused.
  s.appliedGain = -1.0f;
  s.appliedPause = false;
  Sync();
}

AudioBackend& Audio::Backend() { return *S().backend; }
bool Audio::IsAudible() { return S().backend->IsAudible(); }

std::uint32_t Audio::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip) return 0;
  AudioState& s = S();
  for (const auto& [held, buffer] : s.buffers) {
    if (held == clip) return buffer;
  }
  const std::uint32_t buffer = s.backend->CreateBuffer(*clip);
  // A failed upload is not remembered, so the next request for the clip tries again.
  if (buffer != 0) s.buffers.emplace_back(clip, buffer);
  return buffer;
}

void Audio::SetMuted(bool muted) {
  S().muted = muted;
  Sync();
}
bool Audio::Muted() { return S().muted; }
bool Audio::Paused() {
  const AudioState& s = S();
  return s.focusLost || s.pausedByPlatform;
}
float Audio::AppliedMasterGain() { return S().appliedGain; }

void Audio::SetListener(AudioListener* listener) { S().listener = listener; }
AudioListener* Audio::Listener() { return S().listener.Get(); }

void Audio::Sync() {
  AudioState& s = S();
  const float gain = s.muted ? 0.0f : Application::MasterVolume();
  if (gain != s.appliedGain) {
    s.backend->SetMasterGain(gain);
    s.appliedGain = gain;
  }
  // Either flag holds the sound: if both are set and focus returns, the result stays true and the
  // backend gets no call until the platform's pause ends too.
  const bool paused = s.focusLost || s.pausedByPlatform;
  if (paused != s.appliedPause) {
    s.backend->SetPaused(paused);
    s.appliedPause = paused;
  }
  // The place is sent on every call, without comparison; with no listener the backend is told
  // nothing.
  if (AudioListener* l = s.listener.Get()) {
    const SceneObject* o = l->sceneObject();
    s.backend->SetListener(o->GetPosition(), o->GetRotation());
  }
}

}  // namespace engine
