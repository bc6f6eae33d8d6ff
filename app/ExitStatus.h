#pragma once
// The statuses the game exits with, so that scripts can tell what went wrong
// without reading the messages. `spa --help` and docs/command-line.md list them.

namespace App {

enum ExitStatus : int {
  kExitOk = 0,           // played; the save file (and the report, if asked) written
  kExitCannotStart = 1,  // no window could be opened, or the content could not be loaded
  kExitUsage = 2,        // a bad command line, tap script, replay or data directory (or one in use)
  kExitNotSaved = 3,     // played, but the final save, the --report or the --record file could not be written
  kExitReplayDiffers = 4,  // a --replay played back otherwise than it was recorded
};

}  // namespace App
