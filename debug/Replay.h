#pragma once
// A replay: everything a run took from outside (its seed, its levels, the
// save it started from, the taps that took effect and the debug actions
// run), so that the run can be played again and checked against itself.
//
// The file is a tap script with a header, so a person can read and edit it
// and `--script` can play it too. Lines starting "# " carry the header, the
// checks and the end; any other "#" text is a comment:
//   # spa replay 1                       format version (first line)
//   # game 0.1.0                         the game that recorded it
//   # seed 5                             the shared random source's seed
//   # levels 0123456789abcdef            checksum of the level files played
//   # unix-time 1798000000               the wall clock at the start
//   # start-save none | <hex bytes>      the save file the run started from
//   # start-settings none | <hex bytes>  the settings file beside it (optional)
//   0.5 tap 540 900 frame 30             a tap handed out in frame 30
//   0.5 debug FailLevel frame 30 in      a debug action run inside frame 30
//   0.5 debug FailLevel frame 30 before  ... or just before it began
//   # check 60 0123456789abcdef 9f3a...  the game state after frame 60, and a
//                                        4-digit checksum of each frame 1..60
//   # end 18000 0123456789abcdef         frames run, and the final save's checksum
// A recorded run steps the game at a fixed 1/60 s a frame (the headless
// step), so a replay made in the window plays back headless to the same
// save. Tap points are in top-left pixels of the 1080 x 1920 reference
// screen, as in tap scripts.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace Debug {

struct ReplayEvent {
  std::int64_t frame = 0;    // the frame it took effect in (frames count from 1)
  bool isTap = true;         // a tap, or a debug action
  glm::vec2 topLeftPixels{0.0f};  // for a tap
  std::string action;        // for a debug action
  bool beforeFrame = false;  // a debug action run between frames (the console)
};

struct ReplayCheck {
  std::int64_t frame = 0;
  std::uint64_t checksum = 0;
  // A short checksum of each frame up to and including `frame`, oldest
  // first (at most a second of them), so a playback names the very frame
  // where the runs part.
  std::vector<std::uint16_t> frames;
};

struct Replay {
  static constexpr int kFormatVersion = 1;
  static constexpr std::int64_t kCheckEveryFrames = 60;  // one game second
  static constexpr float kFrameDelta = 1.0f / 60.0f;

  int formatVersion = kFormatVersion;
  std::string gameVersion;
  std::uint64_t seed = 0;
  std::uint64_t levelsChecksum = 0;
  std::int64_t unixTime = 0;
  std::optional<std::vector<std::uint8_t>> startSave;  // none: the run began without a save
  std::optional<std::vector<std::uint8_t>> startSettings;  // the settings file beside it, likewise
  std::vector<ReplayEvent> events;                     // in frame order
  std::vector<ReplayCheck> checks;                     // in frame order
  std::optional<ReplayCheck> end;                      // missing when the recording run was killed

  // The file's text.
  std::string Format() const;
  // Reads a replay; false with "FILE:LINE: what is wrong" (or "FILE: ..."
  // when it cannot be read at all) in `error`. Sizes and counts are checked
  // against the text: a start save of more than 1 MiB or a file of more than
  // 64 MiB is refused.
  static bool Load(const std::string& path, Replay& out, std::string& error);
  static bool Parse(const std::string& path, const std::string& text, Replay& out, std::string& error);
};

// FNV-1a, 64 bits: small, fast and the same on every platform.
std::uint64_t Fnv1a64(std::span<const std::uint8_t> bytes, std::uint64_t hash = 0xcbf29ce484222325ull);

// A checksum of the game state of the current world: the profile's record,
// the frame count and where every visitor stands, so that two runs that
// part show it within a second even before a coin changes hands.
std::uint64_t GameStateChecksum();
// The state the checksum covers, and what drives it, as text for comparing
// two runs line by line: a line for the frame (clock, random generator,
// balance) and one a visitor (position, facing, destination, path left,
// reward, place), floats in exact hexadecimal. Ends with a newline.
std::string GameStateText();
// The 16 bits of a state checksum kept for every frame.
std::uint16_t ShortChecksum(std::uint64_t checksum);

}  // namespace Debug
