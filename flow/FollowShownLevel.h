#pragma once
// Lets a HUD or screen component follow the level the level manager shows:
// a finish-button advance changes the layout without generating a level, so
// what is read from the level's data at generation would otherwise stay on
// the previous level.

#include <cstdint>

#include "data/LevelList.h"
#include "engine/core/Handle.h"
#include "flow/LevelSpawner.h"
#include "spa/LevelManager.h"

namespace Flow {

// After every level the manager shows, calls `onLevel(owner, meta)` with the
// record the level spawner would announce for the manager's counter, picked
// from `list`. The manager keeps its listeners for its whole life; the weak
// handle makes an owner destroyed before it a silent no-op. Does nothing
// without a level manager.
template <class T, class F>
void FollowShownLevel(T* owner, const Data::Levels::LevelList* list, F onLevel) {
  Spa::LevelManager* manager = Spa::LevelManager::Instance();
  if (manager == nullptr) return;
  manager->OnLevelChanged.push_back([self = engine::Handle<T>(owner), list, onLevel](std::int32_t level) {
    if (T* o = self.Get()) onLevel(*o, Levels::LevelSpawner::MetaDataFor(list, level));
  });
}

}  // namespace Flow
