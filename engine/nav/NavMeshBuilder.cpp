#include "engine/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

namespace engine {

namespace {

// Beyond this many cells a mistyped size (a 10 km floor) would eat memory
// and seconds; a room needs a few hundred thousand at most.
constexpr long long kMaxCells = 4'000'000;
constexpr unsigned short kWalkableFlag = 1;
constexpr int kVertsPerPoly = 6;
constexpr const char* kNothingWalkable = "nothing is walkable once obstacles and the agent's clearance are taken away";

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
struct NavMeshDeleter {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};

using Heightfield = std::unique_ptr<rcHeightfield, HeightfieldDeleter>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, CompactDeleter>;
using ContourSet = std::unique_ptr<rcContourSet, ContourDeleter>;
using PolyMesh = std::unique_ptr<rcPolyMesh, PolyMeshDeleter>;
using DetailMesh = std::unique_ptr<rcPolyMeshDetail, DetailDeleter>;
using NavMesh = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// The walkable floor tops as triangles, and the box the voxel grid covers.
struct FloorTops {
  std::vector<float> verts;  // x, y, z of each footprint corner, four per floor
  std::vector<int> tris;     // two per floor
  float bmin[3];
  float bmax[3];
};

// The voxel grid and the agent measured in its cells.
struct Grid {
  int width = 0;
  int height = 0;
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
  return {};
}

// Settings first, then every box, so bad data never reaches Recast.
std::string CheckInput(const NavBuildInput& input) {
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

// The bounds of the walkable tops, with head room above so the agent height fits.
FloorTops CollectFloorTops(const std::vector<NavBox>& floors, const NavBuildSettings& s) {
  FloorTops tops;
  for (int axis = 0; axis < 3; ++axis) {
    tops.bmin[axis] = std::numeric_limits<float>::max();
    tops.bmax[axis] = std::numeric_limits<float>::lowest();
  }
  tops.verts.reserve(floors.size() * 12);
  for (const NavBox& floor : floors) {
    for (const glm::vec3& c : floor.FootprintCorners(floor.Top())) {
      tops.verts.insert(tops.verts.end(), {c.x, c.y, c.z});
      tops.bmin[0] = std::min(tops.bmin[0], c.x);
      tops.bmin[1] = std::min(tops.bmin[1], c.y);
      tops.bmin[2] = std::min(tops.bmin[2], c.z);
      tops.bmax[0] = std::max(tops.bmax[0], c.x);
      tops.bmax[1] = std::max(tops.bmax[1], c.y);
      tops.bmax[2] = std::max(tops.bmax[2], c.z);
    }
  }
  // Just under one cell below the lowest top, so that top's voxels end a hair
  // above it and the mesh lies on that floor, not a cell over it.
  tops.bmin[1] -= 0.999f * s.cellHeight;
  tops.bmax[1] += s.agentHeight + s.cellHeight;

  tops.tris.reserve(floors.size() * 6);
  for (int f = 0; f < static_cast<int>(floors.size()); ++f) {
    const int b = f * 4;
    tops.tris.insert(tops.tris.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
  }
  return tops;
}

// Sizes the grid over `tops`, refusing one too large to build in reasonable time.
std::string SizeGrid(const FloorTops& tops, const NavBuildSettings& s, Grid& grid) {
  rcCalcGridSize(tops.bmin, tops.bmax, s.cellSize, &grid.width, &grid.height);
  if (grid.width <= 0 || grid.height <= 0 || static_cast<long long>(grid.width) * grid.height > kMaxCells) {
    return "the floor spans " + std::to_string(grid.width) + " x " + std::to_string(grid.height) +
           " cells, more than the " + std::to_string(kMaxCells) + " allowed; use a larger cell size";
  }
  const long long layers = static_cast<long long>(std::ceil((tops.bmax[1] - tops.bmin[1]) / s.cellHeight));
  if (layers > 0xffff / 2) return "the floor boxes span too much height for the cell height";

  grid.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  grid.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  grid.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  return {};
}

// Voxelises the floor tops into `solid`.
std::string Rasterise(rcContext& ctx, const FloorTops& tops, const Grid& grid, const NavBuildSettings& s,
                      Heightfield& solid) {
  solid.reset(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, grid.width, grid.height, tops.bmin, tops.bmax, s.cellSize, s.cellHeight)) {
    return "out of memory for the height field";
  }
  const int triCount = static_cast<int>(tops.tris.size() / 3);
  // Only top faces are fed in, and they are flat: all of them are walkable.
  std::vector<unsigned char> areas(static_cast<std::size_t>(triCount), RC_WALKABLE_AREA);
  if (!rcRasterizeTriangles(&ctx, tops.verts.data(), static_cast<int>(tops.verts.size() / 3), tops.tris.data(),
                            areas.data(), triCount, *solid, grid.walkableClimb)) {
    return "could not rasterise the floor boxes";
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
  if (!rcBuildRegions(&ctx, chf, 0, 8 * 8, 20 * 20)) return "could not partition the walkable area";
  return {};
}

std::string TraceContours(rcContext& ctx, rcCompactHeightfield& chf, const NavBuildSettings& s,
                          ContourSet& contours) {
  contours.reset(rcAllocContourSet());
  const int maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  if (!contours || !rcBuildContours(&ctx, chf, 1.3f, maxEdgeLen, *contours)) {
    return "could not trace the walkable outlines";
  }
  if (contours->nconts == 0) return kNothingWalkable;
  return {};
}

// Polygons from the outlines, each flagged walkable for the path queries.
std::string BuildPolygons(rcContext& ctx, rcContourSet& contours, PolyMesh& pmesh) {
  pmesh.reset(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, contours, kVertsPerPoly, *pmesh)) return "could not build the polygon mesh";
  if (pmesh->npolys == 0) return kNothingWalkable;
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

// Packs the polygons and their detail into one Detour tile and a mesh owning it.
std::string MakeDetourMesh(const rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh, const NavBuildSettings& s,
                           NavMesh& mesh) {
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
  mesh.reset(dtAllocNavMesh());
  if (!mesh) {
    dtFree(data);
    return "out of memory for the navigation mesh";
  }
  // With DT_TILE_FREE_DATA the mesh owns `data` once its tile is added; a
  // refused tile was never added, so it is still ours to free.
  if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    mesh.reset();
    return "the navigation mesh refused its tile";
  }
  return {};
}

}  // namespace

NavBuildResult NavMeshBuilder::Build(const NavBuildInput& input) {
  NavBuildResult result;
  auto fail = [&result](std::string message) {
    result.error = "navigation build failed: " + std::move(message);
    return std::move(result);
  };
  const NavBuildSettings& s = input.settings;
  if (std::string e = CheckInput(input); !e.empty()) return fail(e);

  const FloorTops tops = CollectFloorTops(input.floors, s);
  Grid grid;
  if (std::string e = SizeGrid(tops, s, grid); !e.empty()) return fail(e);

  rcContext ctx(false);
  Heightfield solid;
  if (std::string e = Rasterise(ctx, tops, grid, s, solid); !e.empty()) return fail(e);
  FilterWalkable(ctx, grid, *solid);
  CompactHeightfield chf;
  if (std::string e = Compact(ctx, grid, *solid, chf); !e.empty()) return fail(e);
  solid.reset();  // the voxels are no longer needed: keep the peak memory down

  CutObstacles(ctx, input.obstacles, s, *chf);
  if (std::string e = Partition(ctx, grid, *chf); !e.empty()) return fail(e);
  ContourSet contours;
  if (std::string e = TraceContours(ctx, *chf, s, contours); !e.empty()) return fail(e);
  PolyMesh pmesh;
  if (std::string e = BuildPolygons(ctx, *contours, pmesh); !e.empty()) return fail(e);
  DetailMesh dmesh;
  if (std::string e = BuildHeightDetail(ctx, *pmesh, *chf, s, dmesh); !e.empty()) return fail(e);
  chf.reset();
  contours.reset();

  NavMesh mesh;
  if (std::string e = MakeDetourMesh(*pmesh, *dmesh, s, mesh); !e.empty()) return fail(e);
  const glm::vec3 extents(s.offMeshReach, std::max(s.agentHeight, s.offMeshReach), s.offMeshReach);
  result.surface = std::make_unique<NavSurfaceData>(mesh.release(), extents);
  if (!result.surface->IsQueryReady()) {
    result.surface.reset();
    return fail("out of memory for the path query");
  }
  return result;
}

}  // namespace engine
