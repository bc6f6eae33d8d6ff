#pragma once
// The desktop run: a window, frames paced by FramePacer (the real frame
// delta, clamped; at most 60 frames a second; a resting game while the window
// is minimised or unfocused), SDL window events turned into the game's focus
// and pause notices.

#include <filesystem>

#include "app/CommandLine.h"

namespace App {

class WindowLoop {
 public:
  // Opens the window, boots the game, runs until the window is closed, a stop
  // signal or the frame limit, then sends the quit notice. Returns the process
  // exit status: 1 when no window can be opened.
  static int Run(const LaunchOptions& options, const std::filesystem::path& dataDir);
};

}  // namespace App
