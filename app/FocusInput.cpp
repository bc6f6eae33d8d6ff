/*
 * Turns SDL events into focus actions queued on GameSession. Handle is the entry point: device
 * events keep the list of open pads current, keys and buttons go through FocusBindings, and left
 * stick motion goes through a per-pad state that yields one action per push. Pads are matched by
 * joystick instance id.
 */
#include "app/FocusInput.h"

#include <cstdio>

#include "app/FocusBindings.h"
#include "app/GameSession.h"

namespace App {

namespace {
// A stick counts as pushed past half way and as let go below a third, so a
// stick resting near the edge does not flicker between stops.
constexpr int kPushed = 16000;
constexpr int kReleased = 11000;

void Send(engine::FocusAction action) { GameSession::QueueFocus(action); }
}  // namespace

FocusInput::FocusInput() { subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }

FocusInput::~FocusInput() {
  // Controllers are closed before the subsystem they belong to is released.
  for (Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void FocusInput::Open(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    std::fprintf(stderr, "spa: cannot open game controller %d: %s\n", deviceIndex, SDL_GetError());
    return;
  }
  // The device index can shift as controllers come and go, while the instance id stays with this
  // one, so later events are matched by id.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  for (const Pad& pad : pads_) {
    if (pad.id == id) {  // already open: SDL counts the second open, so give it back
      SDL_GameControllerClose(controller);
      return;
    }
  }
  pads_.push_back(Pad{controller, id});
  const char* name = SDL_GameControllerName(controller);
  std::printf("spa: game controller connected: %s\n", name != nullptr ? name : "(no name)");
  std::fflush(stdout);
}

void FocusInput::Close(SDL_JoystickID id) {
  for (auto it = pads_.begin(); it != pads_.end(); ++it) {
    if (it->id != id) continue;
    SDL_GameControllerClose(it->controller);
    // Erasing invalidates the iterator, so the loop must end here. An id that is not in the list
    // falls through with no effect.
    pads_.erase(it);
    std::printf("spa: game controller disconnected\n");
    std::fflush(stdout);
    return;
  }
}

void FocusInput::Stick(Pad& pad, Uint8 axis, Sint16 value) {
  int* held = nullptr;
  engine::FocusAction negative = engine::FocusAction::Left;
  engine::FocusAction positive = engine::FocusAction::Right;
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
    held = &pad.stickX;
  } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
    held = &pad.stickY;
    negative = engine::FocusAction::Up;  // SDL's stick y grows downwards
    positive = engine::FocusAction::Down;
  } else {
    return;
  }
  const int v = value;
  // One push sends one action: a reading of 16000 on the x axis sends Right and sets held to 1,
  // 12000 then changes nothing, and 10999 clears held so that the next push counts.
  if (*held == 0 && (v >= kPushed || v <= -kPushed)) {
    *held = v > 0 ? 1 : -1;
    Send(v > 0 ? positive : negative);
  } else if (*held != 0 && v < kReleased && v > -kReleased) {
    *held = 0;
  }
}

bool FocusInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); return true;
    // For a removal, which is an instance id; for the addition above it is a device index. The two
    // must not be swapped.
    case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
      if (const auto action = FocusBindings::ForButton(event.cbutton.button)) {
        Send(*action);
        return true;
      }
      return false;
    case SDL_CONTROLLERAXISMOTION:
      for (Pad& pad : pads_)
        if (pad.id == event.caxis.which) Stick(pad, event.caxis.axis, event.caxis.value);
      // Stick motion is consumed even when it matches no open pad or moves no focus.
      return true;
    case SDL_KEYDOWN:
      if (const auto action = FocusBindings::ForKey(event.key)) {
        Send(*action);
        return true;
      }
      return false;
    default: return false;
  }
}

}  // namespace App
