/*
 * Translates SDL key and controller button codes into focus actions with two stateless switches.
 * An empty result makes FocusInput::Handle return false, leaving the event to its caller. Neither
 * function looks at whether the event is a press or a release, so callers must pass presses only.
 */
#include "app/FocusBindings.h"

namespace App {

std::optional<engine::FocusAction> FocusBindings::ForKey(const SDL_KeyboardEvent& key) {
  using engine::FocusAction;
  const bool repeat = key.repeat != 0;
  switch (key.keysym.sym) {
    // KMOD_SHIFT matches either Shift key. The repeat flag is not consulted here or for the
    // arrows, which is what lets them repeat.
    case SDLK_TAB: return (key.keysym.mod & KMOD_SHIFT) != 0 ? FocusAction::Previous : FocusAction::Next;
    case SDLK_UP: return FocusAction::Up;
    case SDLK_DOWN: return FocusAction::Down;
    case SDLK_LEFT: return FocusAction::Left;
    case SDLK_RIGHT: return FocusAction::Right;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // Alt+Enter is fullscreen.
      if (repeat || (key.keysym.mod & KMOD_ALT) != 0) return std::nullopt;
      return FocusAction::Press;
    // The explicit std::optional gives both arms a common type; std::nullopt and a bare
    // FocusAction have none.
    case SDLK_SPACE: return repeat ? std::nullopt : std::optional(FocusAction::Press);
    case SDLK_ESCAPE: return repeat ? std::nullopt : std::optional(FocusAction::Back);
    default: return std::nullopt;
  }
}

std::optional<engine::FocusAction> FocusBindings::ForButton(Uint8 button) {
  using engine::FocusAction;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return FocusAction::Press;
    case SDL_CONTROLLER_BUTTON_B: return FocusAction::Back;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return FocusAction::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return FocusAction::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return FocusAction::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return FocusAction::Right;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return FocusAction::Previous;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return FocusAction::Next;
    default: return std::nullopt;
  }
}

}  // namespace App
