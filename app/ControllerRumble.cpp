/*
 * Keeps at most one SDL game controller open and rumbles it on request. Each rumble first goes
 * through Controller(), which reuses the open handle while it is attached and otherwise closes it
 * and searches again.
 */
#include "app/ControllerRumble.h"

#include <algorithm>

namespace App {

ControllerRumble::ControllerRumble() { subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }

ControllerRumble::~ControllerRumble() {
  if (controller_ != nullptr) SDL_GameControllerClose(controller_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* ControllerRumble::Controller() {
  if (!subsystem_) return nullptr;
  if (controller_ != nullptr && SDL_GameControllerGetAttached(controller_) == SDL_TRUE) return controller_;
  if (controller_ != nullptr) {
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
  }
  // Joystick indices also cover devices without a controller mapping, so those are skipped, and a
  // failed open moves on to the next index.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i) == SDL_TRUE) {
      controller_ = SDL_GameControllerOpen(i);
      if (controller_ != nullptr) break;
    }
  }
  return controller_;
}

bool ControllerRumble::Rumble(float seconds) {
  SDL_GameController* controller = Controller();
  if (controller == nullptr) return false;
  // 0.25 s gives 250 ms, 5 s is cut to 2000 ms and a negative time becomes 0.
  const auto ms = static_cast<Uint32>(std::clamp(seconds, 0.0f, 2.0f) * 1000.0f);
  return SDL_GameControllerRumble(controller, 0x7000, 0xC000, ms) == 0;
}

}  // namespace App
