#pragma once
// The browser run: the page's canvas as the window, each frame handed to the
// browser's animation frame (the loop returns at once and the page keeps the
// game), clicks and touches as taps, the tab going out of sight as the pause
// notice (and a save), the save folder written to IndexedDB after each save.
// Only in the Emscripten build.

#ifdef __EMSCRIPTEN__

#include <filesystem>

#include "app/CommandLine.h"

namespace App {

class WebLoop {
 public:
  // Opens the canvas, boots the game and hands the frames to the browser.
  // Returns kExitOk once the loop is set up (it then runs for the page's
  // life), or kExitCannotStart.
  static int Run(const LaunchOptions& options, const std::filesystem::path& dataDir);
};

}  // namespace App

#endif
