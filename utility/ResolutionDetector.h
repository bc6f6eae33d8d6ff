#pragma once
// The screen's size in pixels and its safe area, as a snapshot taken once at
// start-up (Init, run by the boot after the scene has loaded). All zero until
// then; a later resize or rotation is not reflected. The values are plain
// read/write properties, so code under test may set them.

#include <cstdint>

#include "engine/platform/Screen.h"

namespace Utility {

class ResolutionDetector {
 public:
  ResolutionDetector() = delete;

  static std::int32_t ScreenWidth();
  static void SetScreenWidth(std::int32_t pixels);
  static std::int32_t ScreenHeight();
  static void SetScreenHeight(std::int32_t pixels);
  // The part of the screen no notch or rounded corner covers, in pixels from
  // the bottom-left.
  static engine::Screen::Rect SafeRect();
  static void SetSafeRect(const engine::Screen::Rect& rect);

  // Reads the metrics the front end reported (engine::Screen): the safe area
  // first, then the width and the height.
  static void Init();
};

}  // namespace Utility
