/*
 * Turns a name into a scene object and an object into a screen point, so that a caller can feed
 * the result of Find straight into TapPoint, null included. Neither keeps state.
 */
#include "debug/ObjectLookup.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"
#include "spa/LevelManager.h"

using namespace Spa;

namespace Debug {

engine::SceneObject* ObjectLookup::Find(const std::string& name, bool includeInactive) {
  auto usable = [&](engine::SceneObject* o) { return o != nullptr && (includeInactive || o->activeInHierarchy()); };
  if (LevelManager* manager = LevelManager::Instance()) {
    if (LevelRoot* shown = manager->currentLevel.Get()) {
      engine::SceneObject* root = shown->sceneObject();
      if (root->name() == name && usable(root)) return root;
      // An inactive match in the level does not end the search: it falls through to the scene-wide
      // lookup below.
      if (engine::SceneObject* o = root->FindDescendant(name); usable(o)) return o;
    }
  }
  return engine::Scene::Current().Find(name, includeInactive);
}

bool ObjectLookup::TapPoint(const engine::SceneObject* object, glm::vec2& out) {
  if (object == nullptr) return false;
  // The widget rectangle is tried first, so a UI object needs no main camera.
  if (const auto* rect = object->GetComponent<engine::UIRect>()) {
    out = rect->GetScreenRect().center();
    return true;
  }
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return false;
  const glm::vec3 screen = camera->WorldToScreenPoint(object->GetPosition());
  out = {screen.x, screen.y};
  return true;
}

}  // namespace Debug
