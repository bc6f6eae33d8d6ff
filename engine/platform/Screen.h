#pragma once
// The screen the game is shown on, as the front end reads it from the
// platform before the game boots: its size in pixels and its safe area (the
// part no notch or rounded corner covers). Headless runs, and any run whose
// front end reports nothing, see the portrait canvas, 1080 x 1920, all of it
// safe.
//
// Per world, main thread only.

#include <cstdint>

namespace engine {

class Screen {
 public:
  // Pixels from the bottom-left corner of the screen.
  struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    friend bool operator==(const Rect&, const Rect&) = default;
  };

  struct Metrics {
    std::int32_t width = 0;   // pixels
    std::int32_t height = 0;  // pixels
    Rect safeArea;
    friend bool operator==(const Metrics&, const Metrics&) = default;
  };

  static constexpr Metrics kHeadless{1080, 1920, Rect{0.0f, 0.0f, 1080.0f, 1920.0f}};

  // What the front end reported last, or kHeadless.
  static const Metrics& Current();
  // Called by the front end; sizes below 0 count as 0.
  static void SetCurrent(const Metrics& metrics);
};

}  // namespace engine
