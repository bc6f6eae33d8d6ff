#pragma once
// The screens of the session flow on the screen-space layer: the HUD (balance,
// level label, progress bars), the lobby, the win and fail screens, and the
// start-up splash blocker over everything. Object names are what tap scripts
// and tests press: "Play", "Continue", "Retry", "Home" (back to the lobby).
//
// Order on the layer, bottom to top: HUD, lobby, win, fail, splash blocker.
// Every screen but the HUD lies on a full-screen backdrop that takes the taps
// the spa behind it must not get.

#include "engine/core/SceneObject.h"

namespace Content {

class ScreenAssembly {
 public:
  // Builds the HUD under `screen`, with segment templates under `templates`.
  // Returns the HUD's content, where the rest of the HUD is added.
  static engine::SceneObject* BuildHud(engine::SceneObject* screen, engine::SceneObject* templates);
  // Builds the full-screen screens and the splash blocker above everything
  // built so far under `screen`.
  static void BuildScreens(engine::SceneObject* screen);
};

}  // namespace Content
