#pragma once
// The start-up title card: fully shown for a moment, then fading out over the
// spa, about a second in all. When it has gone the game is told
// (Application::SetSplashFinished), once.

namespace App {

class Splash {
 public:
  static constexpr double kHoldSeconds = 0.45;
  static constexpr double kFadeSeconds = 0.6;

  // The card's opacity `elapsed` seconds after the first frame: 1, then
  // easing down to 0.
  static float AlphaAt(double elapsed);

  // Advances to `elapsed` seconds after the first frame; on the first call
  // past the end it tells the game the splash is over.
  void Update(double elapsed);
  float alpha() const { return alpha_; }
  bool IsFinished() const { return finished_; }

 private:
  float alpha_ = 1.0f;
  bool finished_ = false;
};

}  // namespace App
