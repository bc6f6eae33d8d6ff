#pragma once
// The publisher's services SDK as far as the game starts it. The desktop
// build has no publisher backend: starting it is logged and counted (per
// world).

class NimbusCore {
 public:
  static void Setup();
  static int SetupCount();
};
