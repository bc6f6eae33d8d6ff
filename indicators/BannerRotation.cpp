/*
 * Turns an object along the main camera's forward direction, not toward the camera's position; the
 * loop ends once the object is found inactive.
 */
#include "indicators/BannerRotation.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace Indicators {

engine::Routine BannerRotation::FaceCamera() {
  for (;;) {
    co_await engine::EndOfFrame();
    if (!sceneObject()->activeInHierarchy()) co_return;
    if (engine::Camera* camera = engine::Camera::main()) {
      engine::SceneObject* self = sceneObject();
      self->LookAt(self->GetPosition() + camera->sceneObject()->Forward());
    }
  }
}

}  // namespace Indicators
