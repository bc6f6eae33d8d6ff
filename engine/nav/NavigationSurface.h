#pragma once
// The walkable surface of everything below its object: the NavFloor boxes
// minus the NavObstacle footprints, built into a navigation mesh on request.
// NavigationAgents use the nearest surface among their parents.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavSurfaceData.h"
#include "engine/nav/NavTileCache.h"

namespace engine {

class NavFloor;
class NavObstacle;

class NavigationSurface : public Component {
  ENGINE_COMPONENT(NavigationSurface)

 public:
  NavigationSurface() = default;
  NavigationSurface(const NavigationSurface&);  // defaulted where the mesh type is complete

  NavBuildSettings settings;  // agent size and voxel resolution

  // Builds from the floors and obstacles that are enabled and active in the
  // hierarchy under this object (this object included), then has every
  // walking agent on this surface re-plan at once. Only the tiles a change
  // reaches are built again (a purchase touches a few); the first rebuild of
  // a surface builds them all, unless the world kept the tiles of a
  // destroyed surface on the same grid (a looping level shown again). On failure the last good
  // mesh stays in use and the error is logged with this surface as context.
  // Returns whether the new mesh was taken.
  bool Rebuild();

  // The mesh in use; null until the first successful rebuild. Owned here and
  // replaced by the next successful rebuild: hold it for the length of a call.
  const NavSurfaceData* Data() const { return data_.get(); }

  // The message of the last failed rebuild; empty after a success.
  const std::string& LastError() const { return lastError_; }

  // The tiles of the mesh in use, for tests and benchmarks.
  const NavTileCache& Tiles() const { return tiles_; }

  // Makes the next rebuild build every tile; the mesh in use stays.
  void ForgetTiles() { tiles_.Clear(); }

 protected:
  // Leaves its tiles to the world's shelf for the next copy of the level.
  void OnDestroy() override;

 private:
  FreshOnCopy<std::unique_ptr<NavSurfaceData>> data_;  // current mesh
  FreshOnCopy<std::string> lastError_;  // why the last rebuild was refused
  FreshOnCopy<std::vector<NavFloor*>> floors_;  // scratch for Rebuild
  FreshOnCopy<std::vector<NavObstacle*>> obstacles_;  // scratch for Rebuild
  FreshOnCopy<NavBuildInput> input_;  // scratch for Rebuild
  FreshOnCopy<NavTileCache> tiles_;  // the tiles of data_, each with the boxes it was built from

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Component::VisitFields(v);
    v("settings", settings);
    v("data_", data_);
    v("lastError_", lastError_);
    v("floors_", floors_);
    v("obstacles_", obstacles_);
    v("input_", input_);
    v("tiles_", tiles_);
  }
};

}  // namespace engine
