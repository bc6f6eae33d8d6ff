#pragma once
// The run without a window: no SDL video at all, frames of exactly 1/60 s
// back to back, as fast as the machine goes. Tests and simulations use it.

#include <filesystem>

#include "app/CommandLine.h"

namespace App {

class HeadlessLoop {
 public:
  static constexpr float kFrameDelta = 1.0f / 60.0f;

  // Boots the game, runs frames until the frame limit or a stop signal, then
  // sends the quit notice. Returns the process exit status.
  static int Run(const LaunchOptions& options, const std::filesystem::path& dataDir);
};

}  // namespace App
