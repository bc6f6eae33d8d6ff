#pragma once
// When a run ends by itself: after --frames N frames or --seconds S of game
// time, whichever comes first. Without either the run goes on until quit.

#include <cstdint>
#include <optional>

namespace App {

class FrameLimit {
 public:
  FrameLimit(std::optional<std::int64_t> frames, std::optional<double> seconds)
      : frames_(frames), seconds_(seconds) {}

  // True when the next frame must not run; asked before every frame, so a
  // limit of 0 frames or 0 seconds runs none.
  bool IsReached() const;

  // Counts one frame of `dt` seconds; called after each frame has run.
  void CountFrame(float dt);

  std::int64_t framesRun() const { return framesRun_; }

 private:
  std::optional<std::int64_t> frames_;  // stop after this many frames
  std::optional<double> seconds_;       // stop after this much game time
  std::int64_t framesRun_ = 0;          // frames counted so far
  double timeRun_ = 0.0;                // game seconds counted so far
};

}  // namespace App
