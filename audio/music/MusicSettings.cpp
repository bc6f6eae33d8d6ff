/*
 * Indexes the authored list by scene name; lookups read only that index, so later edits to the
 * list need another OnEnable.
 */
#include "audio/music/MusicSettings.h"

namespace Audio::Music {

void MusicSettings::OnEnable() {
  _sceneMusic.clear();
  for (const MusicScene& entry : MusicSceneList) _sceneMusic.emplace(entry.SceneId, entry.MusicTrack);
}

std::shared_ptr<AudioEvent> MusicSettings::GetAudioForCurrentScene(std::string_view sceneId) const {
  auto it = _sceneMusic.find(sceneId);
  return it != _sceneMusic.end() ? it->second : nullptr;
}

}  // namespace Audio::Music
