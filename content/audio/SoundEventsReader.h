#pragma once
// Reads the authored sound events and the music table (sound-events.json
// beside the clips) into the game's event objects. Every problem is reported
// as "FILE:LINE:COLUMN: field: what is wrong"; an event with a problem is left
// out (the game is silent where it would have played it), the rest are kept.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/level/LevelProblem.h"

namespace Audio::Events {
class SimpleAudioEvent;
}
namespace Audio::Music {
class MusicSettings;
}

namespace Content {

struct SoundEvents {
  std::map<std::string, std::shared_ptr<Audio::Events::SimpleAudioEvent>, std::less<>> events;
  std::shared_ptr<Audio::Music::MusicSettings> music;  // never null after a read

  // The event named `name`, or nullptr.
  std::shared_ptr<Audio::Events::SimpleAudioEvent> Find(std::string_view name) const;
};

class SoundEventsReader {
 public:
  // The shipped file.
  static std::string DefaultPath();
  // Reads the file at `path`; clips are looked up beside it. False only when
  // the file cannot be read or is not JSON; `out` then holds no events.
  static bool ReadFile(const std::string& path, SoundEvents& out, std::vector<LevelProblem>& problems);
  // Reads `text`, reported under `name`, with clips in `clipDirectory`.
  static bool ReadText(const std::string& name, std::string_view text, const std::string& clipDirectory,
                       SoundEvents& out, std::vector<LevelProblem>& problems);
};

}  // namespace Content
