#include "app/FramePacer.h"

#include <algorithm>

namespace App {
namespace {

FramePacer::Clock::duration IntervalOf(int rate) {
  return std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

}  // namespace

void FramePacer::SetResting(bool resting, Clock::time_point now) {
  if (resting == IsResting()) return;
  // Coming back: the time rested is not the game's, and the frame in hand is
  // shown at once.
  if (!resting) {
    gameAt_ = now;
    showAt_ = now;
  }
}

void FramePacer::SetFocused(bool focused, Clock::time_point now) {
  const bool resting = !focused || minimised_;
  SetResting(resting, now);
  focused_ = focused;
}

void FramePacer::SetMinimised(bool minimised, Clock::time_point now) {
  const bool resting = !focused_ || minimised;
  SetResting(resting, now);
  minimised_ = minimised;
}

float FramePacer::FrameStarted(Clock::time_point now) {
  if (!started_) {
    // Nothing was shown before: show it as soon as it is ready.
    started_ = true;
    showAt_ = now;
    gameAt_ = now;
    return 0.0f;
  }
  // A frame begun after its moment (the loop was held up between frames)
  // is shown as soon as it is ready, and FrameShown restarts the grid.
  showAt_ = std::max(shown_ + IntervalOf(IsResting() ? kRestingRate : kActiveRate), now);
  if (IsResting()) return 0.0f;
  const float dt = std::clamp(std::chrono::duration<float>(showAt_ - gameAt_).count(), 0.0f, kMaxFrameDelta);
  gameAt_ = showAt_;
  return dt;
}

void FramePacer::FrameShown(Clock::time_point now) {
  // Shown early only when the wait was cut short (a stop); the grid stays.
  shown_ = now > showAt_ + kLateTolerance ? now : showAt_;
}

}  // namespace App
