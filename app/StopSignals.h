#pragma once
// SIGINT and SIGTERM end the game the same way a closed window does: the
// handlers only raise a flag, and the main loop notices it between frames, so
// the save is written by ordinary code, never inside a signal handler.
// Blocking calls are not restarted after the signal: they fail with EINTR,
// and start-up checks the flag after anything that may block.

namespace App {

class StopSignals {
 public:
  // Installs the handlers; call first thing in main, before anything can
  // take long. Installing twice is harmless.
  static void Install();

  // True once SIGINT or SIGTERM has arrived; read by the loop once a frame
  // and by start-up after its reads.
  static bool IsStopRequested();
};

}  // namespace App
