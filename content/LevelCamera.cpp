/*
 * Applies the stored view to the main camera on enable.
 */
#include "content/LevelCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace Content {

void LevelCamera::OnEnable() {
  engine::Camera* camera = engine::Camera::main();
  // With no main camera, the view is skipped, not deferred.
  if (camera == nullptr) return;
  engine::SceneObject* o = camera->sceneObject();
  o->SetPosition(position);
  o->LookAt(lookAt);
  camera->fieldOfView = fieldOfView;
}

}  // namespace Content
