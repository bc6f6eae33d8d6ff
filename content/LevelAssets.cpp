/*
 * Copies parsed level files into the data that the running world keeps.
 */
#include "content/LevelAssets.h"

#include "engine/world/World.h"

namespace Content {

LevelAssets& LevelAssets::Current() { return engine::World::Current().Get<LevelAssets>(); }

void LevelAssets::Fill(const std::vector<LevelFile>& files) {
  // The list goes first because it points into `levels`; it must not outlive those entries.
  list._availableLevels.clear();
  levels.clear();
  for (const LevelFile& file : files) {
    Data::Levels::LevelData& data = levels.emplace_back();
    data.name = file.name;
    data._completionReward = file.completionReward;
    data._stagesPerLevel = file.stagesPerLevel;
    list._availableLevels.push_back(&data);
  }
}

}  // namespace Content
