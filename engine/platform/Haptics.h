#pragma once
// Short rumbles for the player's hands. The game asks; the front end decides
// how (a game controller's rumble on the desktop) through the installed
// rumbler. Nothing happens while the haptics switch
// (Application::HapticsDisabled) is on, and asking without a rumbler (headless
// runs, no controller) is no error.
//
// Main thread only; the state lives in the current world.

#include <functional>

namespace engine {

class Haptics {
 public:
  // The length of a tap-sized rumble.
  static constexpr float kShortSeconds = 0.08f;

  // One rumble of `seconds` unless haptics are disabled: counted and handed
  // to the rumbler if one is installed. Non-positive or non-finite lengths
  // are ignored.
  static void Vibrate(float seconds = kShortSeconds);

  // Installs (or with an empty function removes) the front end's rumbler.
  static void SetRumbler(std::function<void(float seconds)> rumbler);

  // Rumbles asked for and let through the switch so far.
  static int VibrationCount();
};

}  // namespace engine
