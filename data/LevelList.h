#pragma once
// The authored, ordered list of levels: index 0 is the first level. Not
// looped: once the player's counter has passed the last entry, every further
// level reuses the last one. Holds references; the level data lives as long
// as the content that made it.

#include <vector>

#include "data/LevelData.h"

namespace Data::Levels {

struct LevelList {
  std::vector<const LevelData*> _availableLevels;  // play order; a new list is empty

  const std::vector<const LevelData*>& AllLevels() const { return _availableLevels; }
};

}  // namespace Data::Levels
