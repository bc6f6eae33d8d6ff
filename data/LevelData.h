#pragma once
// The authored level asset: one per level, read-only at run time, living for
// the whole process. Hub payloads refer to it by pointer.

#include <cstdint>

namespace Data::Levels {

struct LevelData {
  std::int32_t _completionReward = 50;  // paid through the win screen
  std::int32_t _stagesPerLevel = 4;     // segments of the segmented progress bar

  std::int32_t CompletionReward() const { return _completionReward; }
  std::int32_t StagesPerLevel() const { return _stagesPerLevel; }
};

}  // namespace Data::Levels
