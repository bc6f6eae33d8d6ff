#pragma once
// The parts of the scene that sit over the spa and its screens: the settings
// button with its drop-down panel, the rate-us prompt (drawn above
// everything, so it is built last), and the analytics tracker with its
// local event log. SceneAssembly calls these while the game root is still
// inactive.
//
// Object names, for tap scripts: "Settings", "CloseSettings", "SoundToggle",
// "VibrationToggle", "RestorePurchases", "RateUs" (the panel's entry),
// "Star1".."Star5", "RateButton", "RateCancel".

#include "engine/core/SceneObject.h"

namespace Content {

class OverlayAssembly {
 public:
  // The settings button (top right of `screen`) and its panel.
  static void BuildSettings(engine::SceneObject* screen);
  // The rate-us prompt over the whole of `screen`, hidden.
  static void BuildRateUs(engine::SceneObject* screen);
  // The tracker and its sender under `game`.
  static void BuildAnalytics(engine::SceneObject* game);
};

}  // namespace Content
