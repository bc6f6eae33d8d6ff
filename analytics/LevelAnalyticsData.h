#pragma once
// The report of a level start or finish, handed to every analytics sender.
// A value record; an empty field holds no string at all (nullopt), which is
// not the same as a zero-length string.

#include <optional>
#include <string>

namespace Data::Analytics {

struct LevelAnalyticsData {
  std::optional<std::string> LevelNumber;          // ActualLevelIndex + 1
  std::optional<std::string> LevelName;            // the level asset's name
  std::optional<std::string> TotalSessionsPlayed;  // the profile's session count
  std::optional<std::string> CompletionResult;     // finish only: "win" or "fail"
  std::optional<std::string> PlayTime;             // finish only: whole seconds played
  std::optional<std::string> Progress;             // finish only: percent, rounded up

  bool operator==(const LevelAnalyticsData&) const = default;
};

}  // namespace Data::Analytics
