#pragma once
// The desktop's vibration: a rumble on the first connected game controller
// that can rumble. Without one nothing happens. Opens SDL's game controller
// subsystem for its lifetime; a controller plugged in later is found at the
// next rumble, and one unplugged is let go.

#include <SDL.h>

namespace App {

class ControllerRumble {
 public:
  ControllerRumble();
  ~ControllerRumble();
  ControllerRumble(const ControllerRumble&) = delete;
  ControllerRumble& operator=(const ControllerRumble&) = delete;

  // One rumble of `seconds`; false when there is no controller to rumble.
  bool Rumble(float seconds);

 private:
  SDL_GameController* Controller();

  bool subsystem_ = false;                     // SDL_INIT_GAMECONTROLLER held
  SDL_GameController* controller_ = nullptr;  // opened, owned
};

}  // namespace App
