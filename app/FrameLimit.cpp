#include "app/FrameLimit.h"

namespace App {

bool FrameLimit::IsReached() const {
  if (frames_ && framesRun_ >= *frames_) return true;
  // A sum of 1/60 s steps drifts below the exact total; without the slack
  // "--seconds 1" would run 61 frames instead of 60.
  constexpr double kSlack = 1e-6;
  if (seconds_ && timeRun_ + kSlack >= *seconds_) return true;
  return false;
}

void FrameLimit::CountFrame(float dt) {
  ++framesRun_;
  timeRun_ += dt;
}

}  // namespace App
