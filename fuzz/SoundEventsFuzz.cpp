// Any text as the sound events file, with the shipped clips beside it.
// Reading must never crash or hang; every problem must say what is wrong;
// what it keeps must be playable as it stands: each event has a clip and its
// volume and pitch within their bounds, each music scene a track.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "audio/events/SimpleAudioEvent.h"
#include "audio/music/MusicSettings.h"
#include "content/audio/SoundEventsReader.h"
#include "engine/log/Log.h"
#include "engine/world/World.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

bool Within(const Utility::RangedFloat& r, float lo, float hi) {
  return r.MinValue >= lo && r.MinValue <= r.MaxValue && r.MaxValue <= hi;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::World world;
  engine::World::Scope current(world);
  engine::LogCapture quiet;

  Content::SoundEvents events;
  std::vector<Content::LevelProblem> problems;
  const std::string clips = std::string(SPA_CONTENT_DIR) + "/audio";
  const bool read = Content::SoundEventsReader::ReadText("fuzz.json", text, clips, events, problems);
  Check(events.music != nullptr);
  if (!read) Check(events.events.empty() && !problems.empty());
  for (const Content::LevelProblem& p : problems) Check(!p.message.empty());
  for (const auto& [name, event] : events.events) {
    Check(event != nullptr && !event->Clips.empty());
    for (const auto& clip : event->Clips) Check(clip != nullptr);
    Check(Within(event->Volume, 0.0f, 1.0f) && Within(event->Pitch, 0.0f, 2.0f));
  }
  for (const Audio::Music::MusicScene& scene : events.music->MusicSceneList) Check(scene.MusicTrack != nullptr);
  return 0;
}
