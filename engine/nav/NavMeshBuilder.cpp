#include "engine/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/nav/NavTileCache.h"

namespace engine {

namespace {

constexpr unsigned short kWalkableFlag = 1;
constexpr int kVertsPerPoly = 6;

struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

using Heightfield = std::unique_ptr<rcHeightfield, HeightfieldDeleter>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, CompactDeleter>;
using ContourSet = std::unique_ptr<rcContourSet, ContourDeleter>;
using PolyMesh = std::unique_ptr<rcPolyMesh, PolyMeshDeleter>;
using DetailMesh = std::unique_ptr<rcPolyMeshDetail, DetailDeleter>;

// The voxel grid of one tile (its border included) and the agent measured in its cells.
struct Grid {
  int width = 0;
  int height = 0;
  int border = 0;          // cells read beyond the tile's own edge on each side
  float bmin[3];           // the grid's box, border included
  float bmax[3];
  int walkableHeight = 0;  // cells of head room
  int walkableClimb = 0;   // cells of step
  int walkableRadius = 0;  // cells of clearance
};

// Each stage below answers an empty string on success, else what went wrong.

bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string CheckBox(const NavBox& box, const char* kind, std::size_t index) {
  const std::string name = std::string(kind) + " box " + std::to_string(index);
  if (!IsFinite(box.center) || !IsFinite(box.size) || !std::isfinite(box.yaw)) {
    return name + " has a position, size or turn that is not a finite number";
  }
  if (box.size.x <= 0.0f || box.size.z <= 0.0f || box.size.y < 0.0f) {
    return name + " has a zero or negative footprint or height";
  }
  return {};
}

std::string CheckSettings(const NavBuildSettings& s) {
  const bool positive = s.cellSize > 0.0f && s.cellHeight > 0.0f && s.agentHeight > 0.0f;
  const bool nonNegative = s.agentRadius >= 0.0f && s.agentMaxClimb >= 0.0f && s.offMeshReach >= 0.0f;
  const bool finite = std::isfinite(s.cellSize) && std::isfinite(s.cellHeight) && std::isfinite(s.agentHeight) &&
                      std::isfinite(s.agentRadius) && std::isfinite(s.agentMaxClimb) &&
                      std::isfinite(s.offMeshReach);
  if (!positive || !nonNegative || !finite) {
    return "navigation settings are out of range (cell sizes and agent height must be positive, "
           "radius, climb and reach not negative)";
  }
  if (s.tileCells < 8 || s.tileCells > 1024) return "navigation tiles must be 8 to 1024 cells wide";
  return {};
}

}  // namespace

// Settings first, then every box, so bad data never reaches Recast.
std::string NavMeshBuilder::CheckInput(const NavBuildInput& input) {
  if (std::string e = CheckSettings(input.settings); !e.empty()) return e;
  if (input.floors.empty()) return "no floor boxes to walk on";
  for (std::size_t i = 0; i < input.floors.size(); ++i) {
    if (std::string e = CheckBox(input.floors[i], "floor", i); !e.empty()) return e;
  }
  for (std::size_t i = 0; i < input.obstacles.size(); ++i) {
    if (std::string e = CheckBox(input.obstacles[i], "obstacle", i); !e.empty()) return e;
  }
  return {};
}

namespace {

// Voxelises the tops of the tile's floors into `solid`.
std::string Rasterise(rcContext& ctx, const std::vector<NavBox>& floors, const Grid& grid,
                      const NavBuildSettings& s, Heightfield& solid) {
  solid.reset(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, grid.width, grid.height, grid.bmin, grid.bmax, s.cellSize, s.cellHeight)) {
    return "out of memory for the height field";
  }
  // Only top faces are fed in, and they are flat: all of them are walkable.
  const unsigned char areas[2] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
  for (const NavBox& floor : floors) {
    float verts[12];
    const auto corners = floor.FootprintCorners(floor.Top());
    for (int i = 0; i < 4; ++i) {
      verts[3 * i] = corners[i].x;
      verts[3 * i + 1] = corners[i].y;
      verts[3 * i + 2] = corners[i].z;
    }
    const int tris[6] = {0, 2, 1, 0, 3, 2};
    if (!rcRasterizeTriangles(&ctx, verts, 4, tris, areas, 2, *solid, grid.walkableClimb)) {
      return "could not rasterise the floor boxes";
    }
  }
  return {};
}

// Drops the spans an agent cannot stand on: ledges and those without head room.
void FilterWalkable(rcContext& ctx, const Grid& grid, rcHeightfield& solid) {
  rcFilterLowHangingWalkableObstacles(&ctx, grid.walkableClimb, solid);
  rcFilterLedgeSpans(&ctx, grid.walkableHeight, grid.walkableClimb, solid);
  rcFilterWalkableLowHeightSpans(&ctx, grid.walkableHeight, solid);
}

std::string Compact(rcContext& ctx, const Grid& grid, rcHeightfield& solid, CompactHeightfield& chf) {
  chf.reset(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, grid.walkableHeight, grid.walkableClimb, solid, *chf)) {
    return "could not build the compact height field";
  }
  return {};
}

// Obstacles are cut out before erosion so the agent radius is kept from them
// as it is from the floor's edges. An obstacle blocks a floor cell when it
// overlaps the agent's body standing there: from agentHeight below its
// bottom up to its top.
void CutObstacles(rcContext& ctx, const std::vector<NavBox>& obstacles, const NavBuildSettings& s,
                  rcCompactHeightfield& chf) {
  for (const NavBox& obstacle : obstacles) {
    const auto corners = obstacle.FootprintCorners(0.0f);
    float poly[12];
    for (int i = 0; i < 4; ++i) {
      poly[3 * i] = corners[i].x;
      poly[3 * i + 1] = 0.0f;
      poly[3 * i + 2] = corners[i].z;
    }
    rcMarkConvexPolyArea(&ctx, poly, 4, obstacle.Bottom() - s.agentHeight, obstacle.Top(), RC_NULL_AREA, chf);
  }
}

// Keeps the agent's clearance, then splits what is left into regions.
std::string Partition(rcContext& ctx, const Grid& grid, rcCompactHeightfield& chf) {
  if (!rcErodeWalkableArea(&ctx, grid.walkableRadius, chf)) return "could not erode the walkable area";
  if (!rcBuildDistanceField(&ctx, chf)) return "could not build the distance field";
  // Islands smaller than 8 x 8 cells are dropped; smaller regions merge into
  // their neighbours when they can.
  if (!rcBuildRegions(&ctx, chf, grid.border, 8 * 8, 20 * 20)) return "could not partition the walkable area";
  return {};
}

std::string TraceContours(rcContext& ctx, rcCompactHeightfield& chf, const NavBuildSettings& s,
                          ContourSet& contours) {
  contours.reset(rcAllocContourSet());
  const int maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  if (!contours || !rcBuildContours(&ctx, chf, 1.3f, maxEdgeLen, *contours)) {
    return "could not trace the walkable outlines";
  }
  return {};
}

// Polygons from the outlines, each flagged walkable for the path queries.
std::string BuildPolygons(rcContext& ctx, rcContourSet& contours, PolyMesh& pmesh) {
  pmesh.reset(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, contours, kVertsPerPoly, *pmesh)) return "could not build the polygon mesh";
  for (int i = 0; i < pmesh->npolys; ++i) {
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  }
  return {};
}

// The heights of the floor under each polygon, for points placed on the mesh.
std::string BuildHeightDetail(rcContext& ctx, const rcPolyMesh& pmesh, const rcCompactHeightfield& chf,
                              const NavBuildSettings& s, DetailMesh& dmesh) {
  dmesh.reset(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, pmesh, chf, s.cellSize * 6.0f, s.cellHeight, *dmesh)) {
    return "could not build the height detail";
  }
  return {};
}

// Packs the polygons and their detail into the data of one Detour tile.
std::string MakeTileData(const rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh, const NavTileInput& tile,
                         std::vector<unsigned char>& out) {
  const NavBuildSettings& s = *tile.settings;
  dtNavMeshCreateParams params{};
  params.verts = pmesh.verts;
  params.vertCount = pmesh.nverts;
  params.polys = pmesh.polys;
  params.polyAreas = pmesh.areas;
  params.polyFlags = pmesh.flags;
  params.polyCount = pmesh.npolys;
  params.nvp = pmesh.nvp;
  params.detailMeshes = dmesh.meshes;
  params.detailVerts = dmesh.verts;
  params.detailVertsCount = dmesh.nverts;
  params.detailTris = dmesh.tris;
  params.detailTriCount = dmesh.ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  params.tileX = tile.tileX;
  params.tileY = tile.tileZ;
  rcVcopy(params.bmin, pmesh.bmin);
  rcVcopy(params.bmax, pmesh.bmax);
  params.cs = s.cellSize;
  params.ch = s.cellHeight;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    return "the polygon mesh does not fit a navigation tile (too many vertices)";
  }
  out.assign(data, data + dataSize);
  dtFree(data);
  return {};
}

}  // namespace

int NavMeshBuilder::BorderCells(const NavBuildSettings& s) {
  return static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3;
}

std::string NavMeshBuilder::BuildTile(const NavTileInput& tile, std::vector<unsigned char>& data) {
  data.clear();
  const NavBuildSettings& s = *tile.settings;
  Grid grid;
  grid.border = BorderCells(s);
  grid.width = grid.height = s.tileCells + 2 * grid.border;
  const float pad = static_cast<float>(grid.border) * s.cellSize;
  rcVcopy(grid.bmin, tile.bmin);
  rcVcopy(grid.bmax, tile.bmax);
  grid.bmin[0] -= pad;
  grid.bmin[2] -= pad;
  grid.bmax[0] += pad;
  grid.bmax[2] += pad;
  grid.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  grid.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  grid.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  if (tile.floors->empty()) return {};

  rcContext ctx(false);
  Heightfield solid;
  if (std::string e = Rasterise(ctx, *tile.floors, grid, s, solid); !e.empty()) return e;
  FilterWalkable(ctx, grid, *solid);
  CompactHeightfield chf;
  if (std::string e = Compact(ctx, grid, *solid, chf); !e.empty()) return e;
  solid.reset();  // the voxels are no longer needed: keep the peak memory down

  CutObstacles(ctx, *tile.obstacles, s, *chf);
  if (std::string e = Partition(ctx, grid, *chf); !e.empty()) return e;
  ContourSet contours;
  if (std::string e = TraceContours(ctx, *chf, s, contours); !e.empty()) return e;
  if (contours->nconts == 0) return {};
  PolyMesh pmesh;
  if (std::string e = BuildPolygons(ctx, *contours, pmesh); !e.empty()) return e;
  if (pmesh->npolys == 0) return {};
  DetailMesh dmesh;
  if (std::string e = BuildHeightDetail(ctx, *pmesh, *chf, s, dmesh); !e.empty()) return e;
  return MakeTileData(*pmesh, *dmesh, tile, data);
}

NavBuildResult NavMeshBuilder::Build(const NavBuildInput& input) {
  NavTileCache fresh;
  return fresh.Build(input);
}

}  // namespace engine
