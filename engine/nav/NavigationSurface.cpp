#include "engine/nav/NavigationSurface.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavigationAgent.h"

namespace engine {

NavigationSurface::NavigationSurface(const NavigationSurface& other) : Component(other), settings(other.settings) {}

bool NavigationSurface::Rebuild() {
  floors_.clear();
  obstacles_.clear();
  sceneObject()->GetComponentsInChildren<NavFloor>(floors_, false);
  sceneObject()->GetComponentsInChildren<NavObstacle>(obstacles_, false);
  input_.floors.clear();
  input_.obstacles.clear();
  input_.settings = settings;
  for (const NavFloor* floor : floors_)
    if (floor->enabled()) input_.floors.push_back(floor->WorldBox());
  for (const NavObstacle* obstacle : obstacles_)
    if (obstacle->enabled()) input_.obstacles.push_back(obstacle->WorldBox());

  NavBuildResult result = tiles_.Build(input_);
  if (!result.surface) {
    lastError_ = std::move(result.error);
    Log::Error(lastError_, this);
    return false;
  }
  lastError_.clear();
  data_ = std::move(result.surface);
  NavigationAgent::ReplanAllOn(*this);
  return true;
}

}  // namespace engine
