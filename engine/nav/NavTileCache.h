#pragma once
// The navigation mesh built in square tiles, each remembered with the boxes
// that reached it, so that the next build redoes only the tiles whose boxes
// changed. A purchase shows one place: it touches a few tiles of a room, and
// only those are voxelised again; the rest are copied from the last build
// (or from an earlier build of the same tile, which each tile keeps a few of).

#include <cstddef>
#include <string>
#include <vector>

#include "engine/nav/NavBox.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

class NavTileCache {
 public:
  // Builds as NavMeshBuilder::Build does (same checks, same errors) and hands
  // out a new mesh each time. A tile is built afresh when the settings, the
  // grid (the floors' bounds) or any floor or obstacle box reaching into it
  // (its border included) differ from the last successful build and from
  // the earlier builds the tile keeps. A failed
  // build forgets every tile, so the next one builds them all.
  NavBuildResult Build(const NavBuildInput& input);

  // Tiles voxelised by the last successful build, and tiles of its grid.
  std::size_t TilesBuiltLastTime() const { return builtLastTime_; }
  std::size_t TileCount() const { return tiles_.size(); }

  // Forgets every tile: the next build does them all.
  void Clear();

  // Whether a build of `input` would start from these tiles (same settings
  // and grid), not from nothing.
  bool Fits(const NavBuildInput& input) const;

 private:
  // What a tile was built from, and what came out.
  struct Tile {
    std::vector<NavBox> floors;          // the floor boxes reaching the tile, in input order
    std::vector<NavBox> obstacles;       // the obstacle boxes reaching the tile, in input order
    std::vector<unsigned char> data;     // Detour tile data; empty when nothing there is walkable
    bool built = false;                  // false until the tile has been built once
    // Earlier builds of the tile, oldest first. The first is kept for good:
    // a level starts from its free places each time it is shown; the others
    // are the latest kMaxVersions - 1, as the same purchases come again
    // when the levels loop.
    struct Version {
      std::vector<NavBox> floors;
      std::vector<NavBox> obstacles;
      std::vector<unsigned char> data;
    };
    std::vector<Version> versions;
  };
  static constexpr std::size_t kMaxVersions = 8;
  // The grid all tiles are cut from; a change in it invalidates every tile.
  struct GridKey {
    NavBuildSettings settings;
    float bmin[3] = {0, 0, 0};
    float bmax[3] = {0, 0, 0};
    int tilesX = 0;
    int tilesZ = 0;
    bool operator==(const GridKey& other) const;
  };

  // The grid of `input`, or why there can be none; `polyBits` is what each
  // tile leaves for the polygons of a polygon reference.
  static std::string MakeGrid(const NavBuildInput& input, GridKey& grid, int& polyBits);

  GridKey grid_;
  std::vector<Tile> tiles_;      // tilesX * tilesZ, row by row along z
  std::vector<Tile> scratch_;    // the next generation, swapped in on success
  std::size_t builtLastTime_ = 0;
};

}  // namespace engine
