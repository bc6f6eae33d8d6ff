#pragma once
// When the window loop shows its frames, and how much game time each
// advances. In front of the player a frame is shown at most kActiveRate
// times a second, whatever the swap does (Xvfb and many drivers ignore
// vsync, and the loop would otherwise draw as fast as the CPU allows). While
// the window is minimised or has lost focus the game rests, as on a phone
// whose app is suspended: its clock stops (frames advance no game time), and
// the window is redrawn at most kRestingRate times a second.
//
// The player sees the moments frames are shown, not the moments they were
// begun, and a frame's work varies from one to the next. So a frame is made
// first and then held until its moment on a steady grid: the intervals the
// player sees are the grid's, however long each frame took to make, as long
// as it was ready in time. Each frame's game time is the moment it is to be
// shown, so motion on screen keeps to the wall clock.

#include <chrono>

namespace App {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kActiveRate = 60;       // frames a second, at most
  static constexpr int kRestingRate = 2;       // frames a second while resting, at most
  static constexpr float kMaxFrameDelta = 0.1f;  // seconds: a stall does not throw the game forward
  // A frame shown later than this after its moment (it took too long to
  // make, or the process was kept off the CPU) starts the grid afresh from
  // when it was shown; a smaller delay (a sleep's wake-up) keeps the grid,
  // so a steady delay cancels out of the intervals.
  static constexpr Clock::duration kLateTolerance = std::chrono::milliseconds(2);

  // Window focus and minimising, as the window reports them; `now` is when
  // the change arrived, so the game clock starts again from that moment.
  void SetFocused(bool focused, Clock::time_point now);
  void SetMinimised(bool minimised, Clock::time_point now);
  bool IsResting() const { return !focused_ || minimised_; }

  // A frame is begun at `now`: sets when it is to be shown (ShowAt) and
  // returns the game seconds it advances: from the moment the frame before
  // stood for to this one's, clamped to kMaxFrameDelta; 0 while resting and
  // for the first frame.
  float FrameStarted(Clock::time_point now);

  // When the frame begun last is to be shown: one interval after the frame
  // before was, on the grid. Never earlier, so at most kActiveRate frames (or
  // kRestingRate while resting) are shown a second. The end of a rest makes
  // it due at once.
  Clock::time_point ShowAt() const { return showAt_; }

  // The frame begun last was shown at `now`.
  void FrameShown(Clock::time_point now);

 private:
  void SetResting(bool resting, Clock::time_point now);

  bool focused_ = true;      // until the window says otherwise
  bool minimised_ = false;
  bool started_ = false;     // a frame has been begun
  Clock::time_point shown_{};   // the grid point of the last frame shown
  Clock::time_point showAt_{};  // when the frame in hand is to be shown
  Clock::time_point gameAt_{};  // the moment the last frame's game time stands for
};

}  // namespace App
