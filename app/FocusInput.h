#pragma once
// Keys and game controllers as the focus ring's actions (engine's
// FocusNavigator does the rest, so every port shares it):
//   Tab / Shift+Tab, a pad's shoulders   next / previous stop
//   arrows, the D-pad, the left stick   the nearest stop that way
//   Enter, Space, the pad's A           press the focused stop
//   Escape, the pad's B                 back (close, cancel, lobby)
// Holds SDL's game controller subsystem for its life and every controller
// plugged in, before start or while playing (SDL_CONTROLLERDEVICEADDED
// arrives for both); an unplugged one is closed.

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/input/FocusNavigator.h"

namespace App {

class FocusInput {
 public:
  FocusInput();
  ~FocusInput();
  FocusInput(const FocusInput&) = delete;
  FocusInput& operator=(const FocusInput&) = delete;

  // Opens and closes controllers on their device events and queues the
  // focus action of a key or a button; true when the event was one of
  // those (the caller has nothing more to do with it).
  bool Handle(const SDL_Event& event);
  // Controllers open now.
  std::size_t ControllerCount() const { return pads_.size(); }

  // The action of a key press; none for other keys (and for a held Enter,
  // Space or Escape repeating: one press is one tap).
  static std::optional<engine::FocusAction> ActionForKey(const SDL_KeyboardEvent& key);
  static std::optional<engine::FocusAction> ActionForButton(Uint8 button);

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;  // owned
    SDL_JoystickID id = -1;
    int stickX = 0;  // -1, 0, 1: where the left stick was last pushed
    int stickY = 0;
  };
  void Open(int deviceIndex);
  void Close(SDL_JoystickID id);
  void Stick(Pad& pad, Uint8 axis, Sint16 value);

  bool subsystem_ = false;  // SDL_INIT_GAMECONTROLLER held
  std::vector<Pad> pads_;
};

}  // namespace App
