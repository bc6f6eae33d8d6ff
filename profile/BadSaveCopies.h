#pragma once
// Copies of save files the game could not read, kept beside the save as
// "PlayerData.dat.bad-<UTC time>" before a new save replaces them, so that a
// damaged file can still be looked at or mended by hand. Only the newest few
// (by the time they were written on disk, not by name) are kept.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace Profile {

class BadSaveCopies {
 public:
  static constexpr int Kept = 5;
  static constexpr std::string_view Infix = ".bad-";

  // Keeps an independent copy of what is at `savePath` now (through a
  // symbolic link: the content), flushed to the device, as
  // "<savePath>.bad-YYYYMMDDTHHMMSSZ" (with "-2", "-3", ... when that name is
  // taken), then removes the oldest on disk until Kept are left, never the
  // copy just made. Returns the copy's
  // path in `copy` and an empty string, or what failed; the save file itself
  // is never changed.
  static std::string Keep(const std::string& savePath, std::chrono::system_clock::time_point now,
                          std::string& copy);

  // The copies next to `savePath`, oldest on disk first.
  static std::vector<std::string> List(const std::string& savePath);

  // Removes the half-made copies that Keep leaves when the process is killed
  // while copying; returns how many. Call at start.
  static int RemoveStaleParts(const std::string& savePath);
};

}  // namespace Profile
