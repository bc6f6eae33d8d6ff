#pragma once
// The publisher's services SDK as far as the game starts it. The desktop
// build has no publisher backend: starting it is logged and counted.

class NimbusCore {
 public:
  static void Setup();
  static int SetupCount() { return _setupCount; }

 private:
  inline static int _setupCount = 0;
};
