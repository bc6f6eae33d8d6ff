#pragma once
// The authored, ordered list of levels: index 0 is the first level. Referenced,
// never owned, by the components that use it; lives for the whole process.

#include <vector>

#include "data/LevelData.h"

namespace Data::Levels {

struct LevelList {
  std::vector<const LevelData*> _availableLevels;

  const std::vector<const LevelData*>& AllLevels() const { return _availableLevels; }
};

}  // namespace Data::Levels
