#pragma once

#include <memory>
#include <string>

namespace Audio {
class AudioEvent;
}

namespace Audio::Music {

// One row of the authored scene-to-track table.
struct MusicScene {
  std::string SceneId;                       // a scene name
  std::shared_ptr<AudioEvent> MusicTrack;    // authored data, shared
};

}  // namespace Audio::Music
