#pragma once
// Plays an authored event on a pooled sound object under a chosen object:
// when its object starts (PlayOnStart) or on request (Play).
//
// The object sounds are attached to is read at play time: with
// _useAudioSyncTrm it is whatever the audio sync follows then, so it does not
// matter whether this component or the sync was made first.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace Audio {

class AudioEvent;
class AudioObject;

class PlaySound : public engine::Component {
  ENGINE_COMPONENT(PlaySound)
 public:
  bool PlayOnStart = false;
  std::shared_ptr<AudioEvent> _audioEvent;          // authored data, shared
  bool _useAudioSyncTrm = false;                    // attach to the sync's target
  engine::Handle<engine::SceneObject> _attachSoundTo;

  AudioEvent* GetAudioEvent() const { return _audioEvent.get(); }
  void SetAudioEvent(std::shared_ptr<AudioEvent> ae) { _audioEvent = std::move(ae); }

  // The sound object playing, or nullptr when nothing could play (logged).
  AudioObject* Play(bool fit = false, float fitDuration = 0.0f);
  // Where the next Play attaches its sound.
  engine::SceneObject* AttachTarget() const;

 protected:
  void OnStart() override;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("PlayOnStart", PlayOnStart);
    v("_audioEvent", _audioEvent);
    v("_useAudioSyncTrm", _useAudioSyncTrm);
    v("_attachSoundTo", _attachSoundTo);
  }
};

}  // namespace Audio
