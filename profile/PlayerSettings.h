#pragma once
// The player's choices that are not part of the game's progress (the
// language, relaxed patience, text size, reduced motion), kept in "settings.txt" beside the save file, so the save's
// record and its size never change for them.
//
// The file is a few "Key=value" lines. It comes from disk, so it is read with
// a size cap; a line that cannot be read is logged and skipped, a missing
// file means every choice is at its default. Writes replace the file whole
// (AtomicFile), so a crash leaves the old choices or the new ones.

#include <string>

#include "engine/reactive/WorldSubject.h"

namespace Profile {

class PlayerSettings {
 public:
  PlayerSettings() = delete;

  // DirPath() of the save, then "settings.txt".
  static std::string Path();

  // Reads the file into the current world's settings (defaults first).
  static void Load();

  // Writes the current world's settings; empty on success, else what failed.
  static std::string Save();

  // The language the player chose on the settings panel; empty: none chosen
  // yet, so the system's locale decides.
  static const std::string& Language();
  static void SetLanguage(std::string code);

  // Visitors wait twice as long before they leave, for players who need more
  // time; off by default. Read where a visitor starts to wait, so a change
  // holds from the next visitor on.
  static bool RelaxedPatience();
  static void SetRelaxedPatience(bool on);

  // The size of every screen text, in percent of its authored size: 100,
  // 125 or 150 (anything else is refused and the old size stays).
  static int TextSize();
  static void SetTextSize(int percent);
  // How much a layout that follows the text size grows: 1 plus `share` of
  // the text's growth (share 1 at 150%: 1.5; share 0.5: 1.25).
  static float TextGrowth(float share);
  // Raised by SetTextSize when the size changes, for layouts that follow it.
  static constexpr engine::WorldSubject<void, struct TextSizeChangedStream> TextSizeChanged{};

  // Flights, bounces and pulses are shown as short fades instead; the game's
  // rules and timings stay the same. Until the player flips the switch it
  // follows the desktop's or browser's own preference (SystemReducedMotion);
  // once flipped, the choice is kept in the file and wins.
  static bool ReducedMotion();
  static void SetReducedMotion(bool on);
  // The platform's "reduce motion" preference, told by the front end at start.
  static void SetSystemReducedMotion(bool on);
};

}  // namespace Profile
