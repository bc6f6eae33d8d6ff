/*
 * Plays the game through an SDL virtual joystick, one button press at a time. One call to Drive
 * presses a button and notes it in held_, the next lets it go, and presses start at least 0.3 s
 * apart. Drive does nothing until Attach has succeeded, and later runs Detach and Attach itself,
 * once, for the replug.
 */
#include "app/VirtualPad.h"

#include <cstdio>
#include <string_view>

#include "engine/input/FocusNavigator.h"

namespace App {

namespace {
constexpr double kSecondsPerDecision = 0.3;  // a quick player's pace
constexpr double kReplugAfter = 4.0;         // seconds after the first attach

// The stops a player out to finish the level passes over.
bool PassesOver(const engine::FocusTarget& target) {
  const engine::SceneObject* object = target.object.Get();
  return target.isBack || object == nullptr || object->GetName() == std::string_view("Settings");
}
}  // namespace

VirtualPad::~VirtualPad() { Detach(); }

void VirtualPad::Detach() {
  if (joystick_ == nullptr) return;
  // The ID is read before closing, since the handle is invalid afterwards; device indexes can
  // shift, so the loop finds the device by ID.
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickIsVirtual(i) == SDL_TRUE && SDL_JoystickGetDeviceInstanceID(i) == id) {
      SDL_JoystickDetachVirtual(i);
      break;
    }
  }
  held_ = -1;
}

bool VirtualPad::Attach(std::string& error) {
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1u;  // every button, in SDL's own order
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1u;
  desc.name = "Spa virtual pad";
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  if (device < 0) {
    error = std::string("cannot attach a virtual game controller: ") + SDL_GetError();
    return false;
  }
  joystick_ = SDL_JoystickOpen(device);
  if (joystick_ == nullptr) {
    error = std::string("cannot open the virtual game controller: ") + SDL_GetError();
    // joystick_ is still null here, so Detach would return early and leave the device attached.
    SDL_JoystickDetachVirtual(device);
    return false;
  }
  return true;
}

void VirtualPad::Drive(double realSeconds) {
  if (joystick_ == nullptr) return;
  if (held_ >= 0) {
    SDL_JoystickSetVirtualButton(joystick_, held_, 0);
    held_ = -1;
    return;
  }
  if (firstDrive_ < 0.0) firstDrive_ = realSeconds;
  // With a first call at 2.0 s, the replug falls due at 6.0 and the next press at 6.3. If
  // attaching fails, joystick_ stays null and later calls do nothing.
  if (!replugged_ && realSeconds - firstDrive_ >= kReplugAfter) {
    replugged_ = true;
    Detach();
    std::string error;
    if (!Attach(error)) std::fprintf(stderr, "spa: %s\n", error.c_str());
    nextAt_ = realSeconds + kSecondsPerDecision;
    return;
  }
  if (realSeconds < nextAt_) return;
  nextAt_ = realSeconds + kSecondsPerDecision;
  const engine::FocusTarget* focused = engine::FocusNavigator::Focused();
  int button = SDL_CONTROLLER_BUTTON_A;  // with nothing in focus, A puts the ring on the first stop
  if (focused != nullptr) {
    // The ring is still on the stop A was last pressed on, so step past it; clearing pressed_ lets
    // A be tried there again when the ring returns.
    const bool again = focused->object.Get() == pressed_.Get();
    if (PassesOver(*focused) || again) {
      button = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
      pressed_ = nullptr;
    } else {
      pressed_ = focused->object.Get();
    }
  }
  SDL_JoystickSetVirtualButton(joystick_, button, 1);
  held_ = button;
}

}  // namespace App
