#pragma once
// Assembles the game scene: the main camera, the screen-space layer with the
// indicator and badge pools, the HUD and the screens (ScreenAssembly), the
// object pools, the level spawner with the level list made from the files
// (LevelAssets), the selection, the publisher SDK starter, and the level
// manager with one inactive level root per level file. Everything is built
// under an inactive root and activated at
// the end, so creation hooks run in hierarchy order with all references set.
// The indicator pools are filled then, as large as the largest level needs
// (its `pools.visitors` and its tables); each level fills its visitor pool
// when it is shown.

#include <vector>

#include "content/level/LevelFile.h"
#include "engine/core/SceneObject.h"

namespace Content {

class SceneAssembly {
 public:
  static engine::SceneObject* Build(const std::vector<LevelFile>& levels);
};

}  // namespace Content
