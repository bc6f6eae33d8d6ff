#pragma once
// A game controller that is not there, for tests (--virtual-pad): SDL's
// virtual joystick, described as a game controller so SDL maps it, which
// then arrives like a real pad (SDL_CONTROLLERDEVICEADDED, opened by
// FocusInput) and plays through its buttons only. Each decision presses one
// button for a frame: A on the focused stop, the right shoulder past the
// settings button, the Back buttons and a stop that a press left in focus
// (nothing came of it, or it can be pressed again later). Once, a few
// seconds in, it is unplugged and plugged in again, so a test sees the pad
// survive both notices.

#include <SDL.h>

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace App {

class VirtualPad {
 public:
  VirtualPad() = default;
  ~VirtualPad();
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  // Plugs the pad in; needs SDL's game controller subsystem. False with
  // SDL's reason when it cannot.
  bool Attach(std::string& error);
  // Once a frame, before the events are read: lets go of the button held
  // since the last frame or, when due, presses the next one.
  void Drive(double realSeconds);

 private:
  void Detach();

  SDL_Joystick* joystick_ = nullptr;  // our handle for setting its buttons; owned
  int held_ = -1;                     // the button down since the last frame, -1: none
  double nextAt_ = 0.0;               // real seconds of the next decision
  double firstDrive_ = -1.0;          // real seconds of the first Drive; < 0: none yet
  bool replugged_ = false;            // unplugged and plugged in again already
  engine::Handle<engine::SceneObject> pressed_;  // the stop A was last pressed on
};

}  // namespace App
