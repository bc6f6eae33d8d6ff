/*
 * Looks up the attach object anew on every play, then passes it with the event to the pooled
 * playback.
 */
#include "audio/PlaySound.h"

#include "audio/AudioEvent.h"
#include "audio/AudioEventExt.h"
#include "audio/AudioSync.h"

namespace Audio {

engine::SceneObject* PlaySound::AttachTarget() const {
  if (_useAudioSyncTrm) {
    if (engine::SceneObject* synced = AudioSync::SyncedTransform()) return synced;
  }
  // Also reached when the sync is wanted but has no published target.
  return _attachSoundTo.Get();
}

AudioObject* PlaySound::Play(bool fit, float fitDuration) {
  int clipIndex = -1;
  return AudioEventExt::PoolPlay(_audioEvent.get(), AttachTarget(), clipIndex, 0.0f, fit, fitDuration, -1);
}

void PlaySound::OnStart() {
  if (PlayOnStart) Play(false, 0.0f);
}

}  // namespace Audio
