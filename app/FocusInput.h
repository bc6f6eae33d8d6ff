#pragma once
// Keys and game controllers as the focus ring's actions (FocusBindings
// says which; engine's FocusNavigator does the rest, so every port shares
// it); the left stick moves like the D-pad. Holds SDL's game controller subsystem for its life and every controller
// plugged in, before start or while playing (SDL_CONTROLLERDEVICEADDED
// arrives for both); an unplugged one is closed.

#include <SDL.h>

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
