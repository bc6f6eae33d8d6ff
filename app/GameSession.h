#pragma once
// The front end's one door into the game: set-up before boot, the boot steps,
// one frame, and the platform notices (focus, pause, quit). Both loops, the
// window and the headless one, drive the game only through this class, so
// they cannot differ in what the game sees.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "engine/input/FocusNavigator.h"
#include "engine/platform/Screen.h"

namespace Debug {
struct ReplayCheck;
}

namespace App {

class GameSession {
 public:
  // Tells the runtime where the save file lives and seeds the shared random
  // source; must run before Boot so the profile loads from `dataDir`.
  static void Configure(const std::filesystem::path& dataDir, std::uint64_t seed);

  // The screen the game is shown on, read from the platform; before Boot,
  // which takes the game's snapshot of it. Headless runs leave the default.
  static void SetScreenMetrics(const engine::Screen::Metrics& metrics);

  // The start-up order: the profile loads (before the scene), then the scene
  // is built and the schedulers start. Runs once, before the first frame.
  // False, with the content's own message in `error`, when the scene cannot
  // be built; the caller then exits without running a frame.
  static bool Boot(std::string& error);

  // Reads what the run plays besides the player (a tap script, autoplay, the
  // run report, a designer's levels directory, the layout to start at) before
  // anything starts; false with the script's "FILE:LINE: what is wrong" when
  // the script cannot be read, when the levels directory holds no level file,
  // or when there is no layout of that number. Boot starts them (and reads
  // the levels, with every check of --validate).
  static bool PrepareExtras(const LaunchOptions& options, std::string& error);

  // Runs one whole frame of `dt` seconds of game time. While a replay is
  // recorded or played, the replay's taps and checks go with each frame.
  static void RunFrame(float dt);

  // Replays (debug/Replay.h). Called after PrepareExtras and the data
  // directory, before Boot: a recording notes the save the run starts from
  // and the wall clock; a playback puts the recorded save in place (false
  // with the reason when it cannot) and pins the wall clock to the
  // recorded one. Both then tie the wall clock to game time, so the
  // rate-us prompt's days pass alike in both runs.
  // The settings file (beside the save) is carried the same way. A
  // playback refuses to replace a save or settings that differ from its starting ones
  // unless the directory is the replay's own (`ownDirectory`).
  static bool PrepareReplay(const std::filesystem::path& saveFile, const std::filesystem::path& settingsFile,
                            bool ownDirectory, std::uint64_t levelsChecksum, const std::string& gameVersion,
                            std::string& error);
  // The seed of the replay being played, if one is.
  static std::optional<std::uint64_t> ReplaySeed();
  // The frames the replay being played ran, if one is.
  static std::optional<std::int64_t> ReplayFrames();
  // The fixed frame step a recorded or replayed run must keep, so that its
  // frames match between the window and headless runs; none otherwise.
  static std::optional<float> FixedFrameDelta();

  // Queues a tap at a canvas point (bottom-left origin, canvas units); it is
  // handed to a widget or a collider in the input step of the next frame.
  // Ignored while a replay plays: only the recorded taps count then.
  // A pointer tap also hides the keys' focus ring until the next key.
  static void QueueTap(float x, float y);
  // Queues a key's or a pad's focus action (engine::FocusNavigator); ignored
  // while a replay plays, as taps are.
  static void QueueFocus(engine::FocusAction action);

  // Window focus lost (false) or gained (true).
  static void NotifyFocus(bool hasFocus);

  // Minimised (true) or restored (false); a repeated state sends nothing.
  static void NotifyMinimised(bool minimised);

  // The process is about to exit: raises the pause notice once, so the
  // profile writes its save file, makes sure the file holds the last state
  // (no frame follows to re-arm the once-a-frame save) and writes the run
  // report when one was asked for, and the replay being recorded. A replay
  // being played is judged: "replay: identical" or the frame where the runs
  // part, on stdout. False when the save, the report or the replay could
  // not be written, each said on stderr; later calls return the same.
  static bool NotifyQuit();

  // After NotifyQuit: whether a replay was played and its run parted from
  // the recorded one (or was stopped before its end).
  static bool ReplayDiffered();

 private:
  static void JudgeReplay(const Debug::ReplayCheck& end);
};

}  // namespace App
