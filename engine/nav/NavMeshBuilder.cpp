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

}  // namespace

NavBuildResult NavMeshBuilder::Build(const NavBuildInput& input) {
  NavBuildResult result;
  auto fail = [&result](std::string message) {
    result.error = "navigation build failed: " + std::move(message);
    return std::move(result);
  };
  const NavBuildSettings& s = input.settings;
  if (std::string e = CheckSettings(s); !e.empty()) return fail(e);
  if (input.floors.empty()) return fail("no floor boxes to walk on");
  for (std::size_t i = 0; i < input.floors.size(); ++i) {
    if (std::string e = CheckBox(input.floors[i], "floor", i); !e.empty()) return fail(e);
  }
  for (std::size_t i = 0; i < input.obstacles.size(); ++i) {
    if (std::string e = CheckBox(input.obstacles[i], "obstacle", i); !e.empty()) return fail(e);
  }

  // Bounds of the walkable tops, with head room above so the agent height fits.
  float bmin[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                   std::numeric_limits<float>::max()};
  float bmax[3] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                   std::numeric_limits<float>::lowest()};
  std::vector<float> verts;
  verts.reserve(input.floors.size() * 12);
  for (const NavBox& floor : input.floors) {
    for (const glm::vec3& c : floor.FootprintCorners(floor.Top())) {
      verts.insert(verts.end(), {c.x, c.y, c.z});
      bmin[0] = std::min(bmin[0], c.x);
      bmin[1] = std::min(bmin[1], c.y);
      bmin[2] = std::min(bmin[2], c.z);
      bmax[0] = std::max(bmax[0], c.x);
      bmax[1] = std::max(bmax[1], c.y);
      bmax[2] = std::max(bmax[2], c.z);
    }
  }
  // Just under one cell below the lowest top, so that top's voxels end a hair
  // above it and the mesh lies on that floor, not a cell over it.
  bmin[1] -= 0.999f * s.cellHeight;
  bmax[1] += s.agentHeight + s.cellHeight;

  int width = 0;
  int height = 0;
  rcCalcGridSize(bmin, bmax, s.cellSize, &width, &height);
  if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxCells) {
    return fail("the floor spans " + std::to_string(width) + " x " + std::to_string(height) +
                " cells, more than the " + std::to_string(kMaxCells) + " allowed; use a larger cell size");
  }
  const long long layers = static_cast<long long>(std::ceil((bmax[1] - bmin[1]) / s.cellHeight));
  if (layers > 0xffff / 2) return fail("the floor boxes span too much height for the cell height");

  const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  const int walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));

  rcContext ctx(false);
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, width, height, bmin, bmax, s.cellSize, s.cellHeight)) {
    return fail("out of memory for the height field");
  }
  const int triCount = static_cast<int>(input.floors.size()) * 2;
  std::vector<int> tris;
  tris.reserve(static_cast<std::size_t>(triCount) * 3);
  for (int f = 0; f < static_cast<int>(input.floors.size()); ++f) {
    const int b = f * 4;
    tris.insert(tris.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
  }
  // Only top faces are fed in, and they are flat: all of them are walkable.
  std::vector<unsigned char> areas(static_cast<std::size_t>(triCount), RC_WALKABLE_AREA);
  if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(),
                            triCount, *solid, walkableClimb)) {
    return fail("could not rasterise the floor boxes");
  }
  rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *solid, *chf)) {
    return fail("could not build the compact height field");
  }
  solid.reset();

  // Obstacles are cut out before erosion so the agent radius is kept from
  // them as it is from the floor's edges. An obstacle blocks a floor cell when
  // it overlaps the agent's body standing there: from agentHeight below its
  // bottom up to its top.
  for (const NavBox& obstacle : input.obstacles) {
    const auto corners = obstacle.FootprintCorners(0.0f);
    float poly[12];
    for (int i = 0; i < 4; ++i) {
      poly[3 * i] = corners[i].x;
      poly[3 * i + 1] = 0.0f;
      poly[3 * i + 2] = corners[i].z;
    }
    rcMarkConvexPolyArea(&ctx, poly, 4, obstacle.Bottom() - s.agentHeight, obstacle.Top(), RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, walkableRadius, *chf)) return fail("could not erode the walkable area");
  if (!rcBuildDistanceField(&ctx, *chf)) return fail("could not build the distance field");
  // Islands smaller than 8 x 8 cells are dropped; smaller regions merge into
  // their neighbours when they can.
  if (!rcBuildRegions(&ctx, *chf, 0, 8 * 8, 20 * 20)) return fail("could not partition the walkable area");

  std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
  const int maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  if (!contours || !rcBuildContours(&ctx, *chf, 1.3f, maxEdgeLen, *contours)) {
    return fail("could not trace the walkable outlines");
  }
  if (contours->nconts == 0) {
    return fail("nothing is walkable once obstacles and the agent's clearance are taken away");
  }
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, kVertsPerPoly, *pmesh)) {
    return fail("could not build the polygon mesh");
  }
  if (pmesh->npolys == 0) {
    return fail("nothing is walkable once obstacles and the agent's clearance are taken away");
  }
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, s.cellSize * 6.0f, s.cellHeight, *dmesh)) {
    return fail("could not build the height detail");
  }
  chf.reset();
  contours.reset();
  for (int i = 0; i < pmesh->npolys; ++i) {
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  }

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = s.cellSize;
  params.ch = s.cellHeight;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    return fail("the polygon mesh does not fit a navigation tile (too many vertices)");
  }
  std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh(dtAllocNavMesh());
  if (!mesh) {
    dtFree(data);
    return fail("out of memory for the navigation mesh");
  }
  // With DT_TILE_FREE_DATA the mesh owns `data` once its tile is added; a
  // refused tile was never added, so it is still ours to free.
  if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return fail("the navigation mesh refused its tile");
  }
  const glm::vec3 extents(s.offMeshReach, std::max(s.agentHeight, s.offMeshReach), s.offMeshReach);
  result.surface = std::make_unique<NavSurfaceData>(mesh.release(), extents);
  if (!result.surface->IsQueryReady()) {
    result.surface.reset();
    return fail("out of memory for the path query");
  }
  return result;
}

}  // namespace engine
