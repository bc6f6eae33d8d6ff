#pragma once
// The screens of the session flow on the screen-space layer: the HUD (balance,
// level label, progress bars), the lobby, the win and fail screens, and the
// start-up splash blocker over everything. Object names are what tap scripts
// and tests press: "Play", "Continue", "Retry", "Home" (back to the lobby).
//
// Order on the layer, bottom to top: HUD (with the finish button), the spa's
// flying coins, lobby, win, fail, the finish sequence's fader, splash blocker.
// Every screen but the HUD lies on a full-screen backdrop that takes the taps
// the spa behind it must not get.

#include "engine/core/SceneObject.h"
#include "flow/coins/SoftCurrencyPanel.h"

namespace Content {

class ScreenAssembly {
 public:
  struct Hud {
    engine::SceneObject* root = nullptr;         // the faded content; the rest of the HUD goes here
    UI::SoftCurrencyPanel* panel = nullptr;      // the balance counter
    engine::SceneObject* counterCoin = nullptr;  // where the spa's flying coins land
  };
  // Builds the HUD under `screen`, with segment templates under `templates`.
  static Hud BuildHud(engine::SceneObject* screen, engine::SceneObject* templates);
  // Builds the lobby, win and fail screens above everything built so far
  // under `screen`; the win screen's coins are copies of `coinTemplate`.
  static void BuildScreens(engine::SceneObject* screen, engine::SceneObject* coinTemplate);
  // The splash blocker, over everything: build it last.
  static void BuildSplashBlocker(engine::SceneObject* screen);
};

}  // namespace Content
