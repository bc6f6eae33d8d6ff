#pragma once
// The front end's one door into the game: set-up before boot, the boot steps,
// one frame, and the platform notices (focus, pause, quit). Both loops, the
// window and the headless one, drive the game only through this class, so
// they cannot differ in what the game sees.

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "engine/platform/Screen.h"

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
  // run report, a designer's levels directory) before anything starts; false
  // with the script's "FILE:LINE: what is wrong" when the script cannot be
  // read, or when the levels directory holds no level file. Boot starts them
  // (and reads the levels, with every check of --validate).
  static bool PrepareExtras(const LaunchOptions& options, std::string& error);

  // Runs one whole frame of `dt` seconds of game time.
  static void RunFrame(float dt);

  // Queues a tap at a canvas point (bottom-left origin, canvas units); it is
  // handed to a widget or a collider in the input step of the next frame.
  static void QueueTap(float x, float y);

  // Window focus lost (false) or gained (true).
  static void NotifyFocus(bool hasFocus);

  // Minimised (true) or restored (false); a repeated state sends nothing.
  static void NotifyMinimised(bool minimised);

  // The process is about to exit: raises the pause notice once, so the
  // profile writes its save file, makes sure the file holds the last state
  // (no frame follows to re-arm the once-a-frame save) and writes the run
  // report when one was asked for. False when the save or the report could
  // not be written, each said on stderr; later calls return the same.
  static bool NotifyQuit();
};

}  // namespace App
