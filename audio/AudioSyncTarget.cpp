/*
 * Offers its own object to the audio sync each time it is enabled.
 */
#include "audio/AudioSyncTarget.h"

#include "audio/AudioSync.h"

namespace Audio {

void AudioSyncTarget::OnEnable() {
  if (AudioSync* sync = AudioSync::Instance()) sync->SetSyncToTransform(sceneObject());
}

}  // namespace Audio
