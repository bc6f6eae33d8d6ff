#pragma once
// The level data and the level list made from the level files, owned by the
// world for as long as it runs: the level spawner and the hub payloads only
// point at them. Filled by the scene assembly; a new assembly replaces them.

#include <deque>
#include <vector>

#include "content/level/LevelFile.h"
#include "data/LevelData.h"
#include "data/LevelList.h"

namespace Content {

struct LevelAssets {
  std::deque<Data::Levels::LevelData> levels;  // a deque: growing it keeps the addresses the list holds
  Data::Levels::LevelList list;                // every entry of `levels`, in play order

  // This world's assets.
  static LevelAssets& Current();

  // Replaces the data and the list with one entry per file, in file order.
  void Fill(const std::vector<LevelFile>& files);
};

}  // namespace Content
