#include "engine/nav/NavTileCache.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <Recast.h>

namespace engine {

namespace {

// Beyond this many cells a mistyped size (a 10 km floor) would eat memory
// and seconds; a room needs a few hundred thousand at most.
constexpr long long kMaxCells = 4'000'000;
constexpr const char* kNothingWalkable = "nothing is walkable once obstacles and the agent's clearance are taken away";

struct NavMeshDeleter {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
using NavMesh = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

bool SameBox(const NavBox& a, const NavBox& b) {
  return a.center == b.center && a.size == b.size && a.yaw == b.yaw;
}

bool SameBoxes(const std::vector<NavBox>& a, const std::vector<NavBox>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameBox);
}

bool SameSettings(const NavBuildSettings& a, const NavBuildSettings& b) {
  return a.agentRadius == b.agentRadius && a.agentHeight == b.agentHeight && a.agentMaxClimb == b.agentMaxClimb &&
         a.cellSize == b.cellSize && a.cellHeight == b.cellHeight && a.offMeshReach == b.offMeshReach &&
         a.tileCells == b.tileCells;
}

// The x/z bounds of a box's footprint.
void FootprintBounds(const NavBox& box, float& minX, float& minZ, float& maxX, float& maxZ) {
  minX = minZ = std::numeric_limits<float>::max();
  maxX = maxZ = std::numeric_limits<float>::lowest();
  for (const glm::vec3& c : box.FootprintCorners(0.0f)) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minZ = std::min(minZ, c.z);
    maxZ = std::max(maxZ, c.z);
  }
}

// The tiles whose grid (border included) a box's footprint reaches, as
// inclusive ranges clamped to the grid.
struct TileRange {
  int x0, z0, x1, z1;
  bool empty() const { return x0 > x1 || z0 > z1; }
};

}  // namespace

bool NavTileCache::GridKey::operator==(const GridKey& o) const {
  return SameSettings(settings, o.settings) && std::equal(bmin, bmin + 3, o.bmin) &&
         std::equal(bmax, bmax + 3, o.bmax) && tilesX == o.tilesX && tilesZ == o.tilesZ;
}

void NavTileCache::Clear() {
  tiles_.clear();
  scratch_.clear();
  grid_ = GridKey{};
  builtLastTime_ = 0;
}

std::string NavTileCache::MakeGrid(const NavBuildInput& input, GridKey& grid, int& polyBits) {
  const NavBuildSettings& s = input.settings;
  // The grid: the floors' tops, with head room above so the agent height fits.
  grid.settings = s;
  for (int axis = 0; axis < 3; ++axis) {
    grid.bmin[axis] = std::numeric_limits<float>::max();
    grid.bmax[axis] = std::numeric_limits<float>::lowest();
  }
  for (const NavBox& floor : input.floors) {
    for (const glm::vec3& c : floor.FootprintCorners(floor.Top())) {
      for (int axis = 0; axis < 3; ++axis) {
        grid.bmin[axis] = std::min(grid.bmin[axis], c[axis]);
        grid.bmax[axis] = std::max(grid.bmax[axis], c[axis]);
      }
    }
  }
  // Just under one cell below the lowest top, so that top's voxels end a hair
  // above it and the mesh lies on that floor, not a cell over it.
  grid.bmin[1] -= 0.999f * s.cellHeight;
  grid.bmax[1] += s.agentHeight + s.cellHeight;
  int cellsX = 0, cellsZ = 0;
  rcCalcGridSize(grid.bmin, grid.bmax, s.cellSize, &cellsX, &cellsZ);
  if (cellsX <= 0 || cellsZ <= 0 || static_cast<long long>(cellsX) * cellsZ > kMaxCells) {
    return "the floor spans " + std::to_string(cellsX) + " x " + std::to_string(cellsZ) + " cells, more than the " +
           std::to_string(kMaxCells) + " allowed; use a larger cell size";
  }
  const long long layers = static_cast<long long>(std::ceil((grid.bmax[1] - grid.bmin[1]) / s.cellHeight));
  if (layers > 0xffff / 2) return "the floor boxes span too much height for the cell height";
  grid.tilesX = (cellsX + s.tileCells - 1) / s.tileCells;
  grid.tilesZ = (cellsZ + s.tileCells - 1) / s.tileCells;
  const int tileCount = grid.tilesX * grid.tilesZ;
  // Polygon references share 22 bits between the tile index and the polygon index in it.
  const int tileBits = static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned int>(tileCount))));
  polyBits = 22 - tileBits;
  if (polyBits < 8) return "the floor needs too many tiles; use larger tiles or a larger cell size";
  return {};
}

bool NavTileCache::Fits(const NavBuildInput& input) const {
  if (tiles_.empty() || !NavMeshBuilder::CheckInput(input).empty()) return false;
  GridKey grid;
  int polyBits = 0;
  return MakeGrid(input, grid, polyBits).empty() && grid == grid_;
}

NavBuildResult NavTileCache::Build(const NavBuildInput& input) {
  NavBuildResult result;
  // The kept tiles' data moves into the new generation as it is assembled,
  // so a build that fails part way forgets them all.
  auto fail = [this, &result](std::string message) {
    Clear();
    result.error = "navigation build failed: " + std::move(message);
    return std::move(result);
  };
  const NavBuildSettings& s = input.settings;
  if (std::string e = NavMeshBuilder::CheckInput(input); !e.empty()) return fail(e);

  GridKey grid;
  int polyBits = 0;
  if (std::string e = MakeGrid(input, grid, polyBits); !e.empty()) return fail(e);
  const int tileCount = grid.tilesX * grid.tilesZ;
  if (!(grid == grid_)) tiles_.clear();
  tiles_.resize(static_cast<std::size_t>(tileCount));

  // Which boxes reach which tile: the key each tile is compared on.
  scratch_.resize(tiles_.size());
  for (Tile& t : scratch_) {
    t.floors.clear();
    t.obstacles.clear();
    t.built = false;
  }
  const float tileWidth = static_cast<float>(s.tileCells) * s.cellSize;
  const float pad = static_cast<float>(NavMeshBuilder::BorderCells(s)) * s.cellSize;
  auto rangeOf = [&](const NavBox& box) {
    float minX, minZ, maxX, maxZ;
    FootprintBounds(box, minX, minZ, maxX, maxZ);
    TileRange r;
    r.x0 = std::max(0, static_cast<int>(std::floor((minX - pad - grid.bmin[0]) / tileWidth)));
    r.z0 = std::max(0, static_cast<int>(std::floor((minZ - pad - grid.bmin[2]) / tileWidth)));
    r.x1 = std::min(grid.tilesX - 1, static_cast<int>(std::floor((maxX + pad - grid.bmin[0]) / tileWidth)));
    r.z1 = std::min(grid.tilesZ - 1, static_cast<int>(std::floor((maxZ + pad - grid.bmin[2]) / tileWidth)));
    return r;
  };
  auto spread = [&](const std::vector<NavBox>& boxes, std::vector<NavBox> Tile::*list) {
    for (const NavBox& box : boxes) {
      const TileRange r = rangeOf(box);
      if (r.empty()) continue;
      for (int z = r.z0; z <= r.z1; ++z)
        for (int x = r.x0; x <= r.x1; ++x) (scratch_[static_cast<std::size_t>(z * grid.tilesX + x)].*list).push_back(box);
    }
  };
  spread(input.floors, &Tile::floors);
  spread(input.obstacles, &Tile::obstacles);

  // Build the tiles whose keys changed; keep the others' data.
  std::size_t built = 0;
  int polygons = 0;
  for (int z = 0; z < grid.tilesZ; ++z) {
    for (int x = 0; x < grid.tilesX; ++x) {
      const std::size_t i = static_cast<std::size_t>(z * grid.tilesX + x);
      Tile& next = scratch_[i];
      Tile& last = tiles_[i];
      next.versions.swap(last.versions);
      const auto earlier = std::find_if(next.versions.begin(), next.versions.end(), [&next](const Tile::Version& v) {
        return SameBoxes(v.floors, next.floors) && SameBoxes(v.obstacles, next.obstacles);
      });
      if (last.built && SameBoxes(last.floors, next.floors) && SameBoxes(last.obstacles, next.obstacles)) {
        next.data.swap(last.data);
      } else if (earlier != next.versions.end()) {
        next.data = earlier->data;
      } else {
        NavTileInput tile;
        tile.settings = &s;
        tile.floors = &next.floors;
        tile.obstacles = &next.obstacles;
        tile.tileX = x;
        tile.tileZ = z;
        tile.bmin[0] = grid.bmin[0] + static_cast<float>(x) * tileWidth;
        tile.bmin[1] = grid.bmin[1];
        tile.bmin[2] = grid.bmin[2] + static_cast<float>(z) * tileWidth;
        tile.bmax[0] = tile.bmin[0] + tileWidth;
        tile.bmax[1] = grid.bmax[1];
        tile.bmax[2] = tile.bmin[2] + tileWidth;
        if (std::string e = NavMeshBuilder::BuildTile(tile, next.data); !e.empty()) return fail(e);
        ++built;
        if (next.versions.size() >= kMaxVersions) next.versions.erase(next.versions.begin() + 1);
        next.versions.push_back(Tile::Version{next.floors, next.obstacles, next.data});
      }
      next.built = true;
      if (!next.data.empty()) polygons += reinterpret_cast<const dtMeshHeader*>(next.data.data())->polyCount;
    }
  }
  if (polygons == 0) return fail(kNothingWalkable);

  dtNavMeshParams params{};
  rcVcopy(params.orig, grid.bmin);
  params.tileWidth = tileWidth;
  params.tileHeight = tileWidth;
  params.maxTiles = tileCount;
  params.maxPolys = 1 << polyBits;
  NavMesh mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&params))) return fail("out of memory for the navigation mesh");
  for (const Tile& t : scratch_) {
    if (t.data.empty()) continue;
    // The mesh writes its links into the data it is given and frees it:
    // each mesh gets a copy, and the cache keeps the pristine bytes.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(t.data.size()), DT_ALLOC_PERM));
    if (copy == nullptr) return fail("out of memory for the navigation mesh");
    std::copy(t.data.begin(), t.data.end(), copy);
    if (dtStatusFailed(mesh->addTile(copy, static_cast<int>(t.data.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(copy);
      return fail("the navigation mesh refused a tile");
    }
  }
  const glm::vec3 extents(s.offMeshReach, std::max(s.agentHeight, s.offMeshReach), s.offMeshReach);
  result.surface = std::make_unique<NavSurfaceData>(mesh.release(), extents);
  if (!result.surface->IsQueryReady()) {
    result.surface.reset();
    return fail("out of memory for the path query");
  }
  tiles_.swap(scratch_);
  grid_ = grid;
  builtLastTime_ = built;
  return result;
}

}  // namespace engine
