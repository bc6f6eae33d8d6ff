#pragma once
// The game playing itself like an attentive player, through the same taps a
// player makes (screen points through the real hit test): it sends each
// seated visitor to a compatible free table, buys the next seat or table
// whenever the balance allows, and presses the finish button as soon as it
// can be pressed, so a run goes from level to level. On the screens it
// presses Play, Continue and Retry, so a self-played run keeps playing. Soak
// tests and balance runs use it.

namespace Debug {

class Autoplay {
 public:
  // Starts acting from the next frame on; one tap every `secondsPerTap`.
  static void Start(float secondsPerTap = 0.25f);
  static int TapsMade();
};

}  // namespace Debug
