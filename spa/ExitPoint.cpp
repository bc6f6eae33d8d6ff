/*
 * Finds the off-camera point through the marker's first child object.
 */
#include "spa/ExitPoint.h"

namespace Spa {

engine::SceneObject* ExitPoint::GetOutOfCamera() const {
  return sceneObject()->ChildCount() > 0 ? sceneObject()->GetChild(0) : nullptr;
}

}  // namespace Spa
