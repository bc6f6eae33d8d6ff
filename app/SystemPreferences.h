#pragma once
// What the player's platform says about language and motion, read once at
// start-up, before the settings decide.
//
// The desktop build reads the language from the environment (the game's own
// Languages::FromEnvironment) and has no motion preference to read: SDL2
// exposes none on Linux. The browser build asks the page: navigator.language
// and the prefers-reduced-motion media query.

#include <optional>
#include <string>

namespace App {

class SystemPreferences {
 public:
  SystemPreferences() = delete;

  // The browser's language tag ("pt-BR", "de-DE"); nullopt on the desktop,
  // where the environment's locale is read instead.
  static std::optional<std::string> Language();

  // True when the platform asks for reduced motion.
  static bool ReducedMotion();
};

}  // namespace App
