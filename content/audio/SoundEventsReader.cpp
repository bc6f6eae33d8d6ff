/*
 * Turns the text of a sound events file into event objects and a music table. ReadFile checks the
 * size and passes the text to ReadText, which parses it, builds the events one by one and then
 * resolves the music rows against them. The field reader f collects the problems on the way and
 * remembers which values were broken; that memory decides whether an event is kept. Reading goes
 * on after a mistake, so one run tells the author of many.
 */
#include "content/audio/SoundEventsReader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "audio/events/SimpleAudioEvent.h"
#include "audio/music/MusicSettings.h"
#include "content/level/JsonReader.h"
#include "content/level/LevelFieldReader.h"
#include "engine/platform/Application.h"
#include "engine/audio/AudioClip.h"

namespace Content {
namespace {

constexpr std::streamoff kMaxFileBytes = 1024 * 1024;

std::string Member(const std::string& obj, const char* key) { return JsonReader::MemberPointer(obj, key); }

// [min, max] within [lo, hi], min <= max. Read here rather than as a point,
// so that a range out of bounds is told as one (not as coordinates).
bool ReadRange(LevelFieldReader& f, const std::string& p, const char* key, float lo, float hi,
               Utility::RangedFloat& out) {
  // A range left out is no problem: `out` keeps the values it came with.
  if (!f.Has(p, key, false)) return f.Sound(Member(p, key));
  const std::string pointer = Member(p, key);
  const nlohmann::json& value = *f.At(pointer);
  // to_string gives "1.000000", cut to "1.0", so volume reads "0.0 <= min <= max <= 1.0". Three
  // characters are enough only for bounds of one digit.
  const std::string bounds = std::to_string(lo).substr(0, 3) + " <= min <= max <= " + std::to_string(hi).substr(0, 3);
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    f.Report(pointer, "expected [min, max], two numbers with " + bounds);
    return false;
  }
  const double min = value[0].get<double>();
  const double max = value[1].get<double>();
  // For pitch, within 0 to 2, [0.5, 2.5] fails on its max and [1.5, 0.5] on its order, while [1,
  // 1] passes as a fixed value. The first two tests are negated so that a NaN would fail as well.
  if (!(min >= lo) || !(max <= hi) || min > max) {
    f.Report(pointer, "must be [min, max] with " + bounds);
    return false;
  }
  out.MinValue = static_cast<float>(min);
  out.MaxValue = static_cast<float>(max);
  out._rangeMin = lo;
  out._rangeMax = hi;
  return true;
}

// Falls back to Sound both when the type is left out and when it is wrong; in the second case the
// report marks the event as broken, so the fallback is not heard.
Audio::AudioEventType ReadType(LevelFieldReader& f, const std::string& p) {
  std::string type = "Sound";
  if (!f.String(p, "type", false, type)) return Audio::AudioEventType::Sound;
  if (type == "Sound") return Audio::AudioEventType::Sound;
  if (type == "Music") return Audio::AudioEventType::Music;
  if (type == "Ambient") return Audio::AudioEventType::Ambient;
  if (type == "Speech") return Audio::AudioEventType::Speech;
  f.Report(Member(p, "type"), "\"" + type + "\" is not one of Sound, Music, Ambient, Speech");
  return Audio::AudioEventType::Sound;
}

// One Reader serves all events of a file, so that events naming the same clip share one decoded
// copy.
class Reader {
 public:
  Reader(LevelFieldReader& f, std::string clipDirectory) : f_(f), clipDirectory_(std::move(clipDirectory)) {}

  std::shared_ptr<Audio::Events::SimpleAudioEvent> Event(const std::string& name, const std::string& p) {
    // Stops only when the value is not an object. An unknown member is reported and the reading
    // goes on. A field read below must also be named in this list, or it would be refused as
    // unknown.
    if (!f_.Object(p, {"clips", "volume", "pitch", "delay", "fadeOut", "loop", "randomStart", "priority",
                       "spatialBlend", "group", "type"}))
      return nullptr;
    auto ae = std::make_shared<Audio::Events::SimpleAudioEvent>();
    ae->Name = name;
    std::vector<std::string> clips;
    if (f_.Names(p, "clips", true, false, clips)) {
      for (std::size_t i = 0; i < clips.size(); ++i) {
        // A clip that fails is reported at its own place, such as "/events/coin/clips/1" for the
        // second one.
        if (auto clip = Clip(clips[i], JsonReader::ElementPointer(Member(p, "clips"), i))) ae->Clips.push_back(clip);
      }
    }
    ReadRange(f_, p, "volume", 0.0f, 1.0f, ae->Volume);
    ReadRange(f_, p, "pitch", 0.0f, 2.0f, ae->Pitch);
    f_.Float(p, "delay", false, ae->_delayBeforePlaying, 0.0, 60.0);
    f_.Float(p, "fadeOut", false, ae->_fadeOutDuration, 0.0, 60.0);
    f_.Bool(p, "loop", false, ae->_isLooping);
    f_.Bool(p, "randomStart", false, ae->_randomSampleTime);
    // Int works on 64 bits, so the default goes through a wider copy, and the narrowing back is
    // exact within 0 to 256.
    std::int64_t priority = ae->_priority;
    if (f_.Int(p, "priority", false, priority, 0, 256)) ae->_priority = static_cast<int>(priority);
    f_.Float(p, "spatialBlend", false, ae->_spatialBlend, 0.0, 1.0);
    f_.String(p, "group", false, ae->_audioMixerGroup);
    ae->Type = ReadType(f_, p);
    // Asked last, after every field has had its turn, so all the mistakes of an event are told
    // before it is dropped.
    return f_.Sound(p) ? ae : nullptr;
  }

 private:
  std::shared_ptr<const engine::AudioClip> Clip(const std::string& file, const std::string& pointer) {
    // Only clips that loaded are remembered; a bad file named twice is tried and reported at both
    // places.
    if (auto it = clips_.find(file); it != clips_.end()) return it->second;
    // Checked before the name is joined to the directory: "sub/a.ogg" and "../a.ogg" are both
    // refused, and so is a name that merely begins with a dot.
    if (file.find('/') != std::string::npos || file.find('\\') != std::string::npos || file.starts_with(".")) {
      f_.Report(pointer, "a clip is a file name beside the events file, not a path");
      return nullptr;
    }
    std::string error;
    auto clip = engine::AudioClip::LoadOgg((std::filesystem::path(clipDirectory_) / file).string(), error);
    if (!clip) {
      f_.Report(pointer, error);
      return nullptr;
    }
    clips_.emplace(file, clip);
    return clip;
  }

  LevelFieldReader& f_;
  std::string clipDirectory_;
  std::map<std::string, std::shared_ptr<const engine::AudioClip>> clips_;  // one decode per file
};

// Needs `events` already filled, since each track is looked up there. A bad row is skipped by
// itself and the others still count.
void ReadMusic(LevelFieldReader& f, const SoundEvents& events, Audio::Music::MusicSettings& music) {
  const std::string p = "/music";
  if (!f.Has("", "music", false) || !f.Object(p, {"fadeTime", "scenes"})) return;
  f.Float(p, "fadeTime", false, music.TrackFadeoutTime, 0.0, 60.0);
  if (!f.Has(p, "scenes", false)) return;
  const std::string scenes = Member(p, "scenes");
  if (!f.Array(scenes)) return;
  for (std::size_t i = 0; i < f.At(scenes)->size(); ++i) {
    const std::string row = JsonReader::ElementPointer(scenes, i);
    if (!f.Object(row, {"scene", "track"})) continue;
    Audio::Music::MusicScene entry;
    std::string track;
    // Both read, so a row missing both is told of both.
    const bool hasScene = f.String(row, "scene", true, entry.SceneId);
    const bool hasTrack = f.String(row, "track", true, track);
    if (!hasScene || !hasTrack) continue;
    entry.MusicTrack = events.Find(track);
    // Also the end for a track whose event exists in the file but was left out for a problem of
    // its own.
    if (!entry.MusicTrack) {
      f.Report(Member(row, "track"), "no playable event \"" + track + "\"");
      continue;
    }
    music.MusicSceneList.push_back(std::move(entry));
  }
}

}  // namespace

// The map compares with std::less<>, so a string_view is searched for without making a string of
// it.
std::shared_ptr<Audio::Events::SimpleAudioEvent> SoundEvents::Find(std::string_view name) const {
  auto it = events.find(name);
  return it != events.end() ? it->second : nullptr;
}

std::string SoundEventsReader::DefaultPath() {
  return engine::Application::ContentDirectory() + "audio/sound-events.json";
}

bool SoundEventsReader::ReadFile(const std::string& path, SoundEvents& out, std::vector<LevelProblem>& problems) {
  out = SoundEvents{};
  // Set before anything can fail, so `music` is there for the caller even after an early return.
  out.music = std::make_shared<Audio::Music::MusicSettings>();
  // Opened at the end so that tellg gives the size; the seekg below goes back before reading.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    problems.push_back({path, 0, 0, "", "cannot be read"});
    return false;
  }
  if (in.tellg() > kMaxFileBytes) {
    problems.push_back({path, 0, 0, "", "is larger than 1 MiB; not a sound events file"});
    return false;
  }
  in.seekg(0);
  std::ostringstream text;
  text << in.rdbuf();
  return ReadText(path, text.str(), std::filesystem::path(path).parent_path().string(), out, problems);
}

bool SoundEventsReader::ReadText(const std::string& name, std::string_view text, const std::string& clipDirectory,
                                 SoundEvents& out, std::vector<LevelProblem>& problems) {
  // Repeated from ReadFile because this method is also called directly; whatever `out` held before
  // is gone.
  out = SoundEvents{};
  out.music = std::make_shared<Audio::Music::MusicSettings>();
  JsonDocument doc;
  JsonError error;
  if (!JsonReader::Parse(text, doc, error)) {
    problems.push_back({name, error.position.line, error.position.column, JsonReader::ReadablePath(error.pointer),
                        error.message});
    return false;
  }
  LevelFieldReader f(doc, name, problems);
  // A root that is no object has been reported by now, but the text was JSON, so the answer is
  // still true.
  if (!f.Object("", {"events", "music"})) return true;
  const nlohmann::json* events = f.Has("", "events", true) ? f.At("/events") : nullptr;
  if (events != nullptr && !events->is_object()) {
    f.Report("/events", "expected an object of named events { \"coin\": { ... } }");
  } else if (events != nullptr) {
    Reader reader(f, clipDirectory);
    for (const auto& [key, value] : doc.value["events"].items()) {
      (void)value;
      // Member escapes the key, so an event named "a/b" is found at "/events/a~1b" and not taken
      // for two levels.
      if (auto ae = reader.Event(key, Member("/events", key.c_str()))) out.events.emplace(key, std::move(ae));
    }
  }
  ReadMusic(f, out, *out.music);
  // Called by hand, and only after ReadMusic has filled the scene list.
  out.music->OnEnable();
  return true;
}

}  // namespace Content
