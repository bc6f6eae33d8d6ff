#pragma once
// When the window loop may start its next frame, and how much game time the
// frame advances. In front of the player the loop draws at most kActiveRate
// frames a second, whatever the swap does (Xvfb and many drivers ignore
// vsync, and the loop would otherwise draw as fast as the CPU allows). While
// the window is minimised or has lost focus the game rests, as on a phone
// whose app is suspended: its clock stops (frames advance no game time), and
// the window is redrawn at most kRestingRate times a second.

#include <chrono>

namespace App {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kActiveRate = 60;       // frames a second, at most
  static constexpr int kRestingRate = 2;       // frames a second while resting, at most
  static constexpr float kMaxFrameDelta = 0.1f;  // seconds: a stall does not throw the game forward

  // Window focus and minimising, as the window reports them; `now` is when
  // the change arrived, so the game clock starts again from that moment.
  void SetFocused(bool focused, Clock::time_point now);
  void SetMinimised(bool minimised, Clock::time_point now);
  bool IsResting() const { return !focused_ || minimised_; }

  // A frame starts at `now`: returns the game seconds it advances (0 while
  // resting; the time since the last frame, or since the rest ended,
  // clamped to kMaxFrameDelta) and sets when the next may start.
  float FrameStarted(Clock::time_point now);

  // The earliest moment the next frame may start. Frames keep to a steady
  // cadence; a frame that ran late by more than a whole interval starts the
  // cadence afresh instead of being followed by a burst of catching up.
  Clock::time_point NextFrameAt() const { return next_; }

 private:
  void SetResting(bool resting, Clock::time_point now);

  bool focused_ = true;      // until the window says otherwise
  bool minimised_ = false;
  bool started_ = false;     // a frame has started
  Clock::time_point last_{};  // the last frame's start, or the end of a rest
  Clock::time_point next_{};  // the next frame's earliest start
};

}  // namespace App
