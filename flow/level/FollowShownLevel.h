#pragma once
// Lets a HUD or screen component follow the level the level manager shows:
// a finish-button advance changes the layout without generating a level, so
// what is read from the level's data at generation would otherwise stay on
// the previous level.

#include <cstdint>

#include "data/LevelList.h"
#include "engine/core/Handle.h"
#include "engine/reactive/ReleaseList.h"
#include "flow/level/LevelSpawner.h"
#include "spa/LevelManager.h"

namespace Flow {

// After every level the manager shows, calls `onLevel(owner, meta)` with the
// record the level spawner would announce for the manager's counter, picked
// from `list`. The subscription lives in `ltt`, the owner's release list, so
// it ends with the owner. Does nothing without a level manager.
template <class T, class F>
void FollowShownLevel(T* owner, engine::ReleaseList& ltt, const Data::Levels::LevelList* list, F onLevel) {
  Spa::LevelManager* manager = Spa::LevelManager::Instance();
  if (manager == nullptr) return;
  ltt.Add(
      manager->OnLevelChanged.Subscribe([self = engine::Handle<T>(owner), list, onLevel](std::int32_t level) {
        if (T* o = self.Get()) onLevel(*o, Levels::LevelSpawner::MetaDataFor(list, level));
      }));
}

}  // namespace Flow
