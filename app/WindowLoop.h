#pragma once
// The desktop run: a window, the real frame delta (clamped, so a stall or a
// debugger stop does not throw the game forward), SDL window events turned
// into the game's focus and pause notices.

#include <filesystem>

#include "app/CommandLine.h"

namespace App {

class WindowLoop {
 public:
  static constexpr float kMaxFrameDelta = 0.1f;  // seconds

  // Opens the window, boots the game, runs until the window is closed, a stop
  // signal or the frame limit, then sends the quit notice. Returns the process
  // exit status: 1 when no window can be opened.
  static int Run(const LaunchOptions& options, const std::filesystem::path& dataDir);
};

}  // namespace App
