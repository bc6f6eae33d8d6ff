/*
 * Changes music tracks through two flags: _lerpToZero runs the fade-out, and _switchingToNextTrack
 * says that a fade-in follows. OnSceneLoaded looks up the track and starts a routine that waits
 * for both flags to clear before it sets up the change. OnSystemUpdate tests the fade-out first,
 * so with both flags set the volume falls, the tracks swap, and then the new one rises. Both fades
 * share _lerpStarted, which is stamped again at the swap.
 */
#include "audio/music/MusicPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "audio/AudioEvent.h"
#include "audio/music/MusicSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Time.h"
#include "update/UpdateSystemExt.h"

namespace Audio::Music {
namespace {

// Not approximately 0 in the sense of the fade's end test.
bool IsAudible(float volume) {
  // The relative term cannot exceed the magnitude itself, so the second term decides: 0.001 is
  // still audible, 0 is not.
  const float magnitude = std::fabs(volume);
  return magnitude >= std::max(0.000001f * magnitude, 8.0f * std::numeric_limits<float>::min());
}

}  // namespace

void MusicPlayer::OnCreate() {
  MusicPlayer* live = _live.Get();
  if (live != nullptr && live != this) {
    engine::Log::Warning("MusicPlayer:: A music player already plays; this one removes itself", this);
    sceneObject()->GetScene()->Destroy(sceneObject());
    return;
  }
  _live.Set(this);

  Settings = engine::Application::LoadAsset<MusicSettings>(MusicSettingsPath);
  if (Settings) {
    _fadeOutTime = Settings->TrackFadeoutTime;
  } else {
    engine::Log::Error("MusicPlayer:: No music settings at " + std::string(MusicSettingsPath) + "; playing no music",
                       this);
  }
  _ltt.Add(engine::Application::SceneLoaded().Subscribe(
      [this] { OnSceneLoaded(engine::Application::SceneName()); }));

  _source = sceneObject()->GetComponent<engine::AudioSource>();
  if (!_source) _source = sceneObject()->AddComponent<engine::AudioSource>();
  _source->SetVolume(_initialTrackVolume);
  UpdateSys::UpdateSystemExt::StartUpdate(this);

  // Runs last because the change it may start needs the settings, the source and the frame pass.
  OnSceneLoaded(engine::Application::SceneName());
}

void MusicPlayer::OnDestroy() { UpdateSys::UpdateSystemExt::StopUpdate(this); }

void MusicPlayer::OnSceneLoaded(std::string_view sceneName) {
  if (!Settings) return;
  _previousTrackVolume = _initialTrackVolume.Value();
  std::shared_ptr<AudioEvent> track = Settings->GetAudioForCurrentScene(sceneName);
  // Drops a change still waiting for an earlier scene, so the latest scene wins. A fade already
  // under way keeps its flags, and the new routine waits for it.
  StopRoutine(_waitForLerpEndRoutine);
  _waitForLerpEndRoutine = {};
  if (!track) {
    NextTrack = nullptr;
    _lerpToZero = true;
    _lerpStarted = engine::Time::time();
    // Cancels a fade-in under way; the fade to silence starts from the volume it had reached.
    _switchingToNextTrack = false;
    return;
  }
  _waitForLerpEndRoutine = StartRoutine(WaitForLerpEnd(std::move(track)));
}

engine::Routine MusicPlayer::WaitForLerpEnd(std::shared_ptr<AudioEvent> nextTrack) {
  while (_switchingToNextTrack || _lerpToZero) co_await engine::WaitSeconds(0.1f);
  // Compared after the wait, because a fade-out replaces CurrentlyPlaying when it ends.
  if (nextTrack == CurrentlyPlaying) co_return;
  NextTrack = std::move(nextTrack);
  _previousTrackVolume = _source ? _source->volume() : 0.0f;
  _lerpStarted = engine::Time::time();
  _nextTrackVolume = NextTrack->SampleVolume();
  _switchingToNextTrack = true;
  _lerpToZero = true;
}

void MusicPlayer::OnSystemUpdate(float) {
  if (_lerpToZero) {
    LerpVolumeToZero();
  } else if (_switchingToNextTrack) {
    LerpToNextTrack();
  }
}

float MusicPlayer::Progress() const {
  // A fade over no time is over at once.
  if (_fadeOutTime <= 0.0f) return 1.0f;
  // Not clamped: 2.5 seconds into a fade of 2 gives 1.25, so callers clamp before scaling a
  // volume.
  return static_cast<float>(engine::Time::time() - _lerpStarted) / _fadeOutTime;
}

void MusicPlayer::ApplyVolume(float volume) {
  _initialTrackVolume = volume;
  if (_source) _source->SetVolume(volume);
}

void MusicPlayer::LerpVolumeToZero() {
  _lerpSince = static_cast<float>(engine::Time::time() - _lerpStarted);
  const float p = _percentageCompleted = Progress();
  const float volume = _previousTrackVolume * (1.0f - std::clamp(p, 0.0f, 1.0f));
  ApplyVolume(volume);
  // Silence ends the fade too: one that starts from volume 0 swaps on its first step instead of
  // waiting out the fade time.
  if (p < 1.0f && IsAudible(volume)) return;

  CurrentlyPlaying = NextTrack.Value();
  _lerpToZero = false;
  // Restarts the clock for the fade-in; counted from the fade-out's start, it would jump straight
  // to full volume.
  _lerpStarted = engine::Time::time();
  if (_source) {
    _source->Stop();
    if (CurrentlyPlaying) {
      CurrentlyPlaying->Setup(*_source, -1);
      _source->Play();
    }
  }
  NextTrack = nullptr;
}

void MusicPlayer::LerpToNextTrack() {
  _lerpSince = static_cast<float>(engine::Time::time() - _lerpStarted);
  const float p = _percentageCompleted = Progress();
  ApplyVolume(_nextTrackVolume * std::clamp(p, 0.0f, 1.0f));
  // Clearing the flag also lets a waiting WaitForLerpEnd go on.
  if (p >= 1.0f) _switchingToNextTrack = false;
}

}  // namespace Audio::Music
