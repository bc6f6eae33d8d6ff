#pragma once
// Builds a navigation mesh at run time from walkable floor boxes minus the
// footprints of obstacle boxes, for one kind of agent.

#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavBox.h"
#include "engine/nav/NavSurfaceData.h"

namespace engine {

// Agent size and voxel resolution. The defaults fit a person-sized agent in a
// room of a few dozen metres; the cell size bounds how closely the mesh
// follows an obstacle's outline.
struct NavBuildSettings {
  float agentRadius = 0.3f;     // clearance kept from obstacles and floor edges
  float agentHeight = 1.8f;     // an obstacle this far above the floor still blocks
  float agentMaxClimb = 0.4f;   // step height between adjacent floor boxes
  float cellSize = 0.1f;        // horizontal voxel size (m)
  float cellHeight = 0.1f;      // vertical voxel size (m)
  float offMeshReach = 1.0f;    // horizontal half size of the box a point looks for the mesh in
  int tileCells = 32;           // side of a mesh tile in cells; a rebuild redoes only the tiles that changed

  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    v("agentRadius", agentRadius);
    v("agentHeight", agentHeight);
    v("agentMaxClimb", agentMaxClimb);
    v("cellSize", cellSize);
    v("cellHeight", cellHeight);
    v("offMeshReach", offMeshReach);
    v("tileCells", tileCells);
  }
};

struct NavBuildInput {
  std::vector<NavBox> floors;     // their top faces are walkable
  std::vector<NavBox> obstacles;  // their footprints (grown by the agent radius) are not
  NavBuildSettings settings;
};

struct NavBuildResult {
  std::unique_ptr<NavSurfaceData> surface;  // null when the build failed
  std::string error;                        // empty on success; says what was refused and why
};

// The part of the grid one tile covers, and the boxes that reach it.
struct NavTileInput {
  const NavBuildSettings* settings = nullptr;
  const std::vector<NavBox>* floors = nullptr;     // floors reaching the tile or its border
  const std::vector<NavBox>* obstacles = nullptr;  // obstacles reaching the tile or its border
  float bmin[3] = {0, 0, 0};  // the tile's own box, without the border; y spans the whole grid
  float bmax[3] = {0, 0, 0};
  int tileX = 0;
  int tileZ = 0;
};

class NavMeshBuilder {
 public:
  // Builds a fresh mesh; never throws or crashes on bad input (no floors,
  // boxes with non-positive or non-finite sizes, an area too large for the
  // cell size, nothing left walkable) but answers with an error instead.
  static NavBuildResult Build(const NavBuildInput& input);

  // Checks the settings and every box; empty when they may go to Recast.
  static std::string CheckInput(const NavBuildInput& input);

  // The cells of clearance a tile reads beyond its own edge, so that its
  // mesh meets its neighbours' (the agent radius plus a margin).
  static int BorderCells(const NavBuildSettings& settings);

  // Voxelises one tile into Detour tile data; `data` is left empty when
  // nothing in the tile is walkable. Answers an error for a failed stage.
  static std::string BuildTile(const NavTileInput& tile, std::vector<unsigned char>& data);
};

}  // namespace engine
