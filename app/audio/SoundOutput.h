#pragma once
// Opens the platform sound for the current world: the default OpenAL Soft
// device. Without one the game plays silent and says so in one log line; it
// never waits for a device and never fails because of one.

namespace App {

class SoundOutput {
 public:
  // Installs the device's backend in the current world (or leaves the
  // silent one) and applies --mute. True when a device opened.
  static bool Open(bool mute);
};

}  // namespace App
