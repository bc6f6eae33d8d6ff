/*
 * Tries to open the default device and installs its backend; muting is applied first, so the
 * setting holds even when no device opens.
 */
#include "app/audio/SoundOutput.h"

#include <string>

#include "app/audio/OpenAlBackend.h"
#include "engine/audio/Audio.h"
#include "engine/log/Log.h"

namespace App {

bool SoundOutput::Open(bool mute) {
  engine::Audio::SetMuted(mute);
  std::string error;
  std::unique_ptr<OpenAlBackend> backend = OpenAlBackend::Open(error);
  if (!backend) {
    engine::Log::Warning("SoundOutput:: No sound (" + error + "); the game plays silent");
    return false;
  }
  engine::Audio::Install(std::move(backend));
  return true;
}

}  // namespace App
