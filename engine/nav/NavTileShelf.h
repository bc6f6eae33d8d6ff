#pragma once
// The tiles of surfaces that are gone, kept by the world for a later surface
// on the same grid: levels loop, and a level shown again starts from the
// tiles its last copy had instead of building them all.
//
// Belongs to its world (engine::World::Get); main thread only.

#include <cstddef>
#include <vector>

#include "engine/nav/NavTileCache.h"

namespace engine {

class NavTileShelf {
 public:
  // At most this many caches are kept; keeping one more drops the oldest.
  static constexpr std::size_t kMaxKept = 4;

  // Keeps `cache` (moved from); an empty one is not kept.
  void Keep(NavTileCache&& cache);

  // Moves into `out` the most recently kept cache a build of `input` could
  // start from, and forgets it here; false (and `out` untouched) when none fits.
  bool TakeFitting(const NavBuildInput& input, NavTileCache& out);

  std::size_t Count() const { return kept_.size(); }

 private:
  std::vector<NavTileCache> kept_;  // oldest first
};

}  // namespace engine
