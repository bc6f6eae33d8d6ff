#include "debug/ObjectLookup.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "spa/LevelManager.h"

using namespace Spa;

namespace Debug {

engine::SceneObject* ObjectLookup::Find(const std::string& name, bool includeInactive) {
  auto usable = [&](engine::SceneObject* o) { return o != nullptr && (includeInactive || o->activeInHierarchy()); };
  if (LevelManager* manager = LevelManager::Instance()) {
    if (LevelRoot* shown = manager->currentLevel.Get()) {
      engine::SceneObject* root = shown->sceneObject();
      if (root->name() == name && usable(root)) return root;
      if (engine::SceneObject* o = root->FindDescendant(name); usable(o)) return o;
    }
  }
  return engine::Scene::Current().Find(name, includeInactive);
}

}  // namespace Debug
