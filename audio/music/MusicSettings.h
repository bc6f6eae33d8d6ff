#pragma once
// The music player's authored settings: which track each scene plays and how
// long a change of track fades. Loaded from the resource path
// MusicPlayer::MusicSettingsPath.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/music/MusicScene.h"

namespace Audio::Music {

class MusicSettings {
 public:
  float TrackFadeoutTime = 1.0f;            // seconds of the fade-out, and of the fade-in
  std::vector<MusicScene> MusicSceneList;   // authored order

  // Builds the index from the list; the first entry for a name wins.
  void OnEnable();
  // The track of `sceneId`, or nullptr when the scene has none.
  std::shared_ptr<AudioEvent> GetAudioForCurrentScene(std::string_view sceneId) const;

 private:
  std::map<std::string, std::shared_ptr<AudioEvent>, std::less<>> _sceneMusic;
};

}  // namespace Audio::Music
