#pragma once
// The authored data of one level of the session flow: what completing it
// through the win screen pays and into how many stages its progress is
// divided. Read from the level's file and read-only at run time; the level
// list and the hub payloads refer to it by pointer, never own it.

#include <cstdint>
#include <string>

namespace Data::Levels {

struct LevelData {
  // What a new asset holds; the level file's fields override them.
  static constexpr std::int32_t DefaultCompletionReward = 50;
  static constexpr std::int32_t DefaultStagesPerLevel = 4;

  std::string name;                                     // the level file's name, for logs
  std::int32_t _completionReward = DefaultCompletionReward;  // coins, >= 0
  std::int32_t _stagesPerLevel = DefaultStagesPerLevel;      // segments of the progress bar, >= 1

  std::int32_t CompletionReward() const { return _completionReward; }
  std::int32_t StagesPerLevel() const { return _stagesPerLevel; }
};

}  // namespace Data::Levels
