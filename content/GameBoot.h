#pragma once
// The game's start-up, in the order the game relies on:
//   1. BeforeSceneLoad: the player profile loads its save file (or makes a new
//      record) and installs its save triggers.
//   2. LoadScene: the game scene is assembled from the content, the
//      scene-loaded notice goes out, the update and tick schedulers start,
//      then the per-frame application of material overrides, and the screen
//      metrics the front end reported are read. The game then waits in the
//      lobby: its Play raises GameStarted, and the level spawner announces
//      the level (LoadLevel, GenerateLevel, LevelGenerationCompleted).
// Both run once, before the first frame.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Content {

struct BootOptions {
  std::string levelsDirectory;  // empty: the shipped content/levels
  // Level files given as (name, JSON text) in play order; when set they are
  // played instead of any directory (tests, simulations), even when empty.
  std::optional<std::vector<std::pair<std::string, std::string>>> levelTexts;
};

class GameBoot {
 public:
  static void BeforeSceneLoad();
  // False (with a message naming the file, the place in it and what is wrong)
  // when the content cannot be loaded; the caller exits cleanly.
  static bool LoadScene(const BootOptions& options, std::string& error);
};

}  // namespace Content
