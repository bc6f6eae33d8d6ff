#pragma once
// The background music: one track per scene, on the player's own source.
// When a scene has loaded, the player looks up that scene's track; a
// different one fades the current track out and the new one in, each over
// the settings' fade time; a scene without a track fades to silence.
//
// Promises:
// - At creation the player handles the current scene once, so the first
//   scene has its music without waiting for a later notice.
// - There is never a second track: a player made while another lives
//   destroys its own object at once (logged).
// - A fade time of 0 or less switches at once.
// - Without its settings asset the player stays silent (logged), the game goes on.

#include <memory>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/routine/Routine.h"
#include "engine/core/InstanceSlot.h"
#include "update/IUpdatable.h"
#include "utility/Singleton.h"

namespace Audio {
class AudioEvent;
}

namespace Audio::Music {

class MusicSettings;

class MusicPlayer : public Utility::Singleton<MusicPlayer>, public UpdateSys::IUpdatable {
  ENGINE_COMPONENT(MusicPlayer)
 public:
  static constexpr std::string_view MusicSettingsPath = "MusicPlayer/MusicPlayerSettings";

  MusicPlayer() = default;

  engine::FreshOnCopy<std::shared_ptr<AudioEvent>> CurrentlyPlaying;  // the track on the source
  engine::FreshOnCopy<std::shared_ptr<AudioEvent>> NextTrack;  // waiting for the fade-out to end
  engine::FreshOnCopy<std::shared_ptr<MusicSettings>> Settings;  // loaded at creation

  // The scene named `sceneName` has loaded.
  void OnSceneLoaded(std::string_view sceneName);
  void OnSystemUpdate(float deltaTime) override;

  engine::AudioSource* Source() const { return _source.Get(); }
  float Volume() const { return _initialTrackVolume; }
  bool IsFading() const { return _lerpToZero || _switchingToNextTrack; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Routine WaitForLerpEnd(std::shared_ptr<AudioEvent> nextTrack);
  void LerpVolumeToZero();
  void LerpToNextTrack();
  float Progress() const;
  void ApplyVolume(float volume);

  static constexpr engine::InstanceSlot<MusicPlayer> _live{};  // the player that plays, per world

  engine::FreshOnCopy<bool> _switchingToNextTrack;
  engine::FreshOnCopy<double> _lerpStarted;  // runtime clock when the fade began
  engine::FreshOnCopy<float> _lerpSince;
  engine::FreshOnCopy<float> _percentageCompleted;
  engine::FreshOnCopy<float> _initialTrackVolume;  // the source's music volume now
  engine::FreshOnCopy<float> _previousTrackVolume;  // at the start of a fade-out
  engine::FreshOnCopy<float> _nextTrackVolume;  // target of the fade-in
  engine::FreshOnCopy<float, 1> _fadeOutTime;
  engine::FreshOnCopy<engine::Handle<engine::AudioSource>> _source;
  engine::FreshOnCopy<bool> _lerpToZero;
  engine::FreshOnCopy<engine::RoutineHandle> _waitForLerpEndRoutine;
  engine::ReleaseList _ltt;            // the scene-loaded subscription

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Utility::Singleton<MusicPlayer>::VisitFields(v);
    UpdateSys::IUpdatable::VisitFields(v);
    v("CurrentlyPlaying", CurrentlyPlaying);
    v("NextTrack", NextTrack);
    v("Settings", Settings);
    v("_switchingToNextTrack", _switchingToNextTrack);
    v("_lerpStarted", _lerpStarted);
    v("_lerpSince", _lerpSince);
    v("_percentageCompleted", _percentageCompleted);
    v("_initialTrackVolume", _initialTrackVolume);
    v("_previousTrackVolume", _previousTrackVolume);
    v("_nextTrackVolume", _nextTrackVolume);
    v("_fadeOutTime", _fadeOutTime);
    v("_source", _source);
    v("_lerpToZero", _lerpToZero);
    v("_waitForLerpEndRoutine", _waitForLerpEndRoutine);
    v("_ltt", _ltt);
  }
};

}  // namespace Audio::Music
