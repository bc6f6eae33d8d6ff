/*
 * Each enable replaces the world's current listener, which Audio holds through a weak handle.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"

namespace engine {

void AudioListener::OnEnable() { Audio::SetListener(this); }

}  // namespace engine
