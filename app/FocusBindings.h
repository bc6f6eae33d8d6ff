#pragma once
// Which key or game controller button is which focus ring action:
//   Tab / Shift+Tab, a pad's right / left shoulder   next / previous stop
//   arrows, the D-pad                               the nearest stop that way
//   Enter, Space, the pad's A                       press the focused stop
//   Escape, the pad's B                             back (close, cancel, lobby)
// Pure functions of SDL's event fields, so they are tested without a window.

#include <SDL.h>

#include <optional>

#include "engine/input/FocusNavigator.h"

namespace App {

class FocusBindings {
 public:
  // The action of a key press; none for other keys, for Alt+Enter
  // (fullscreen), and for a held Enter, Space or Escape repeating: one press
  // is one tap. Held arrows and Tab repeat their moves.
  static std::optional<engine::FocusAction> ForKey(const SDL_KeyboardEvent& key);
  // The action of a game controller button (SDL_GameControllerButton); none for the others.
  static std::optional<engine::FocusAction> ForButton(Uint8 button);
};

}  // namespace App
