/*
 * Shelves tile caches by move, so a cache that is taken leaves the shelf and serves one surface at
 * a time.
 */
#include "engine/nav/NavTileShelf.h"

#include <utility>

namespace engine {

void NavTileShelf::Keep(NavTileCache&& cache) {
  if (cache.TileCount() == 0) return;
  if (kept_.size() >= kMaxKept) kept_.erase(kept_.begin());
  kept_.push_back(std::move(cache));
  // The move leaves grid and counter values behind; this resets them.
  cache.Clear();
}

bool NavTileShelf::TakeFitting(const NavBuildInput& input, NavTileCache& out) {
  for (std::size_t i = kept_.size(); i-- > 0;) {
    if (!kept_[i].Fits(input)) continue;
    out = std::move(kept_[i]);
    kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }
  return false;
}

}  // namespace engine
