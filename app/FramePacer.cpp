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
  // Coming back: the time rested is not the game's, and the next frame is due now.
  if (!resting) {
    last_ = now;
    next_ = now;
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
  float dt = 0.0f;
  if (started_ && !IsResting()) {
    dt = std::clamp(std::chrono::duration<float>(now - last_).count(), 0.0f, kMaxFrameDelta);
  }
  started_ = true;
  last_ = now;
  const Clock::duration interval = IntervalOf(IsResting() ? kRestingRate : kActiveRate);
  next_ += interval;
  if (next_ <= now) next_ = now + interval;
  return dt;
}

}  // namespace App
