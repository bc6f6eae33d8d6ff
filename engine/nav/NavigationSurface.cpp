#include "engine/nav/NavigationSurface.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavTileShelf.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/world/World.h"

namespace engine {

NavigationSurface::NavigationSurface(const NavigationSurface&) = default;

void NavigationSurface::OnDestroy() {
  // Only into a shelf that exists: a world being torn down makes no new parts.
  if (NavTileShelf* shelf = World::FindInCurrent<NavTileShelf>()) shelf->Keep(std::move(tiles_));
}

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

  // A fresh copy of a level starts from the tiles its last copy left.
  if (tiles_.TileCount() == 0) World::Current().Get<NavTileShelf>().TakeFitting(input_, tiles_);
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
