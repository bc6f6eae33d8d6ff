/*
 * Computes the obstacle's world box afresh on each call, caching nothing.
 */
#include "engine/nav/NavObstacle.h"

#include "engine/core/SceneObject.h"
#include "engine/nav/NavFloor.h"

namespace engine {

NavBox NavObstacle::WorldBox() const { return WorldNavBox(*sceneObject(), center, size); }

}  // namespace engine
